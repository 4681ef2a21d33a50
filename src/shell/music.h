#pragma once
// The mute state (`pauseSoundVar` and `soundVar`, always set together) and the music rules:
// the main menu's entry, the two sound toggles and the application's activation changes.
// Easy to break: every start of the music stops all sound first, so that however often the
// main menu is entered or the window regains focus exactly one loop plays.
#include "platform/event.h"

namespace velmora {

class Clip;
class Mainclass;

class Music {
 public:
  explicit Music(Mainclass& root) : root_(root) {}

  bool muted() const { return soundVar_; }
  bool pauseSoundVar() const { return pauseSoundVar_; }
  void setMuted(bool muted) { pauseSoundVar_ = soundVar_ = muted; }

  // The main menu's entry: the music from its beginning, or, muted, `sound1` on frame 2.
  void mainMenuEntered(Clip* sound1);
  // The rule of both toggles: frame 1 mutes, frame 2 plays.
  void toggle(Clip& soundToggle);
  // Puts a toggle on the frame of the mute state (a fresh toggle rests on frame 1).
  void showOn(Clip& soundToggle) const;
  void stopAll();
  void startFromBeginning();

  // `muteFunc1`: the main menu's `sound1`, on click.
  void muteFunc1(Event& e);
  void onActivate(Event& e);
  void onDeactivate(Event& e);

 private:
  Mainclass& root_;
  bool pauseSoundVar_ = false;
  bool soundVar_ = false;
};

}  // namespace velmora
