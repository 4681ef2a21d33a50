/*
 * Turns menu entry, toggle clicks and activation changes into calls on the root's sound service.
 * Entry and activation go by the mute flags, while a toggle goes by the frame its clip stands on
 * and then sets the flags to match. With no sound service, flags and frames still change and
 * nothing is played.
 */
#include "shell/music.h"

#include "platform/clip.h"
#include "platform/services/services.h"
#include "shell/mainclass.h"

namespace velmora {

void Music::stopAll() {
  if (auto* s = root_.services(); s && s->sound) s->sound->stopAll();
}

void Music::startFromBeginning() {
  auto* s = root_.services();
  if (!s || !s->sound) return;
  s->sound->stopAll();
  s->sound->playMusic();
}

void Music::mainMenuEntered(Clip* sound1) {
  if (!muted()) {
    startFromBeginning();
    if (sound1) sound1->gotoAndStop(1);
    return;
  }
  if (sound1) sound1->gotoAndStop(2);
  stopAll();
}

void Music::toggle(Clip& soundToggle) {
  // The clip's frame picks the direction, not the flags, so a toggle must be brought into step
  // through showOn beforehand.
  if (soundToggle.currentFrame() == 1) {
    pauseSoundVar_ = true;
    soundToggle.gotoAndStop(2);
    stopAll();
    soundVar_ = true;
  } else {
    pauseSoundVar_ = false;
    soundToggle.gotoAndStop(1);
    startFromBeginning();
    soundVar_ = false;
  }
}

void Music::showOn(Clip& soundToggle) const { soundToggle.gotoAndStop(muted() ? 2 : 1); }

void Music::muteFunc1(Event& e) {
  if (auto* toggle = dynamic_cast<Clip*>(e.currentTarget)) this->toggle(*toggle);
}

void Music::onActivate(Event&) {
  if (!muted()) startFromBeginning();
}

void Music::onDeactivate(Event&) { stopAll(); }

}  // namespace velmora
