/*
 * Paces a loading counter by the stage's frame event. Joining the stage hooks onFrame up, and
 * leaving it or reaching 100 takes the listener off again. loadingVar_ stays set once the wait
 * begins, so a clip put back on the stage does not count a second time.
 */
#include "shell/preloader.h"

#include <cmath>

#include "platform/runtime.h"
#include "platform/stage.h"

namespace velmora {

std::optional<Value> PreloaderClass::field(std::string_view name) const {
  if (name == "loadedval") return static_cast<double>(loadedval_);
  if (name == "txtPerct") return static_cast<double>(txtPerct_);
  if (name == "loadingVar") return loadingVar_;
  return Clip::field(name);
}

void PreloaderClass::addedToStage() {
  Clip::addedToStage();
  if (loadingVar_ || !stage()) return;
  stage()->on(EventType::EnterFrame, this, &PreloaderClass::onFrame);
  // Remembered so that the listener comes off the very stage it was put on, and weak so that the
  // stage is not kept alive.
  listeningOn_ = stage()->weak_from_this();
}

void PreloaderClass::removedFromStage() {
  if (auto s = listeningOn_.lock()) s->off(EventType::EnterFrame, this, &PreloaderClass::onFrame);
  listeningOn_.reset();
  Clip::removedFromStage();
}

void PreloaderClass::onFrame(Event&) {
  Runtime* rt = runtime();
  if (!rt || loadingVar_) return;
  const LoadProgress* load = rt->services().load;
  double loaded = load ? static_cast<double>(load->bytesLoaded()) : 1;
  double total = load ? static_cast<double>(load->bytesTotal()) : 1;
  // Adding 0.5 before the floor rounds to the nearest percent: 2 bytes of 3 give 67. A total of 0
  // counts as fully loaded.
  txtPerct_ = total > 0 ? static_cast<int>(std::floor(loaded / total * 100 + 0.5)) : 100;
  // Even when everything is loaded from the start, the counter needs 100 frames to arrive.
  if (txtPerct_ > loadedval_) loadedval_ += 1;
  if (loadedval_ >= 100 && txtPerct_ >= 100) {
    loadingVar_ = true;
    if (auto s = listeningOn_.lock()) s->off(EventType::EnterFrame, this, &PreloaderClass::onFrame);
    std::weak_ptr<DisplayObject> self = weak_from_this();
    rt->scheduler().delay(kHoldMs, [self] {
      if (auto p = std::static_pointer_cast<PreloaderClass>(self.lock())) p->loadCompleteFun();
    });
  }
}

void PreloaderClass::loadCompleteFun() {
  // From a preloader no longer on the stage there is no root to send on.
  if (auto* r = dynamic_cast<Clip*>(root())) r->gotoAndPlay(2);
}

}  // namespace velmora
