#pragma once
// The runtime: the stage, the scheduler, the tweens, the content and the services, and the
// frame loop that drives them.
//
// Order inside one display frame: queued input events, due timers in due order, playing clips
// advance, per-frame listeners, tweens, drawing. Between frames, timers run at their own due
// times. Headless, the clock is virtual and advanceTo() runs as fast as the CPU allows; in a
// window the front end calls advanceTo() with the wall clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/scheduler.h"
#include "platform/services/services.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "platform/tween.h"

namespace velmora {

class Clip;

struct InputEvent {
  enum class Kind { Press, Move, Release, Key, Activate, Deactivate };
  Kind kind;
  Point point;  // stage units
  Key key = Key::Other;
};

class Runtime {
 public:
  static constexpr int kFramesPerSecond = 30;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Stage& stage() { return *stage_; }
  Scheduler& scheduler() { return scheduler_; }
  Tweener& tweens() { return tweens_; }
  ContentSet& content() { return content_; }
  Services& services() { return services_; }
  int64_t now() const { return scheduler_.now(); }
  uint64_t frameCount() const { return frames_; }

  // Attaches the display root as the stage's first child; it enters its frame 1 at once.
  void setDisplayRoot(const DisplayObject::Ptr& root);

  // Input is delivered as the input phase of the coming frame.
  void queueInput(const InputEvent& e) { input_.push_back(e); }
  // Runs timers at their due times and display frames at theirs, up to `ms`.
  void advanceTo(int64_t ms);
  void advanceBy(int64_t ms) { advanceTo(now() + ms); }
  void advanceFrames(int n);
  // The time of display frame k (frame 0 is the start).
  static int64_t frameTime(uint64_t k) { return static_cast<int64_t>(k * 1000 / kFramesPerSecond); }

  // Called after the tween phase of each frame.
  std::function<void()> onFrameDrawn;
  // The object that took the last press (for the hand cursor and tests).
  DisplayObject::Ptr lastPressTarget() const { return pressTarget_.lock(); }
  DisplayObject::Ptr hoverTarget(Point p) { return targetAt(p); }

  // Called by the stage when an object leaves it (owned intervals stop).
  void objectLeftStage(const DisplayObject& o);

 private:
  void runFrame();
  void deliver(const InputEvent& e);
  void broadcast(EventType type);
  // The stage's target at a point; the last answer again while nothing on the stage has changed
  // (a tap's press and release, a hover over a still picture).
  DisplayObject::Ptr targetAt(Point p);

  std::shared_ptr<Stage> stage_;
  Scheduler scheduler_;
  Tweener tweens_;
  ContentSet content_;
  Services services_;
  std::vector<InputEvent> input_;
  std::weak_ptr<DisplayObject> pressTarget_;
  struct LastHit {
    Point point;
    uint64_t stageVersion = 0, pointerRules = 0;
    std::weak_ptr<DisplayObject> target;
  } lastHit_;
  uint64_t frames_ = 0;
  struct FrameLists {
    std::vector<std::shared_ptr<Clip>> playing;
    std::vector<DisplayObject::Ptr> ticking;
    std::vector<DisplayObject*> stack;
  } scratch_;
};

}  // namespace velmora
