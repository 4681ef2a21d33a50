/*
 * The count keeps its state in the level's own flags and numbers, so these functions hold none
 * between calls. Starting stores the interval's id in `sid`; each tick then takes one from
 * `timeCount1`, and both the expiry and the defusing clear the interval through that id.
 */
#include "levels/level4/countdown.h"

#include <memory>

#include "framework/level_scene.h"
#include "platform/runtime.h"
#include "platform/shape.h"

namespace velmora::level4 {

namespace {

constexpr int kTickMs = 1000;
constexpr const char* kCount = "timeCount1";
constexpr const char* kInterval = "sid";
// The words beside the count ("bomb: seconds left"): shown while it runs, gone with it.
constexpr const char* kCountLabel = "time_label";

void stopTick(LevelScene& level) {
  if (Runtime* rt = level.runtime()) rt->scheduler().clearInterval(static_cast<int>(level.number(kInterval)));
  // Forgets the id, so a later stop does not name an interval already cleared.
  level.setNumber(kInterval, 0);
}

void showCount(LevelScene& level) {
  if (auto text = std::dynamic_pointer_cast<TextField>(level.child("time_txt")))
    text->setText(std::to_string(static_cast<long long>(level.number(kCount))));
}

void show(LevelScene& level, const char* name, bool on) {
  if (auto o = level.child(name)) o->setVisible(on);
}

}  // namespace

void startCountdown(LevelScene& level, Clip&) {
  if (level.flag("opentime") || level.flag("ph46")) return;
  Runtime* rt = level.runtime();
  if (!rt) return;
  level.setFlag("opentime", true);
  showCount(level);
  show(level, kCountLabel, true);
  // The callback holds the level weakly: it does not keep the level alive, and a tick that finds
  // it gone does nothing.
  std::weak_ptr<DisplayObject> weak = level.weak_from_this();
  int id = rt->scheduler().setInterval(
      kTickMs,
      [weak] {
        if (auto alive = std::dynamic_pointer_cast<LevelScene>(weak.lock())) tickCountdown(*alive);
      },
      &level);
  level.setNumber(kInterval, id);
}

void tickCountdown(LevelScene& level) {
  level.setNumber(kCount, level.number(kCount) - 1);
  showCount(level);
  // From 2 a tick shows 1 and ends here; from 1 it shows 0 and goes on to the blast.
  if (level.number(kCount) > 0) return;
  level.setFlag("ph44", true);
  level.jump("bg1");
  stopTick(level);
  show(level, "time_txt", false);
  show(level, kCountLabel, false);
  if (auto blast = std::dynamic_pointer_cast<Clip>(level.child("blast1"))) {
    blast->setVisible(true);
    blast->gotoAndPlay(2);
  }
  if (auto blocker = level.child("stop_mc")) blocker->setVisible(true);
}

void defuseCountdown(LevelScene& level, Clip&) {
  // Set even if no count has started, which makes a later startCountdown return at once.
  level.setFlag("ph46", true);
  stopTick(level);
  show(level, "time_txt", false);
  show(level, kCountLabel, false);
}

}  // namespace velmora::level4
