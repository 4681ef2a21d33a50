/*
 * Pins down how timers behave: when delays and intervals fire, how an interval ends, and where
 * timers fall within a runtime frame. Some tests drive a bare Scheduler by giving runDue an
 * absolute time; the rest use StagedRuntime and move the whole runtime's clock. Callbacks write to
 * locals captured by reference, so the order and number of calls can be read back afterwards.
 */
#include <gtest/gtest.h>

#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;

TEST(Scheduler, DelaysRunInDueOrderFifoOnTies) {
  Scheduler s;
  std::string order;
  s.delay(20, [&] { order += "c"; });
  s.delay(10, [&] { order += "a"; });
  s.delay(10, [&] { order += "b"; });
  // Time 15 covers both delays due at 10 and leaves the one due at 20. The clock then rests at 15,
  // the time asked for, not at 10, the last due time.
  s.runDue(15);
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(s.now(), 15);
  s.runDue(20);
  EXPECT_EQ(order, "abc");
}

TEST(Scheduler, ZeroDelayRunsAfterTheHandlerThatScheduledIt) {
  StagedRuntime s;
  auto button = solidClip("btn");
  s.root->addChild(button);
  std::string order;
  button->addListener(EventType::MouseDown, {nullptr, "h"}, [&](Event&) {
    // If a zero delay ran inline, the order would be "later handler ". It has to wait until the
    // handler has returned, yet still run within the same tap.
    s.rt.scheduler().delay(0, [&] { order += "later "; });
    order += "handler ";
  });
  s.tap({50, 50});
  EXPECT_EQ(order, "handler later ");
}

TEST(Scheduler, IntervalsHaveUniqueIdsAndClearSafely) {
  Scheduler s;
  int ticks = 0;
  int a = s.setInterval(1000, [&] { ++ticks; });
  int b = s.setInterval(1000, [] {});
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  s.runDue(999);
  EXPECT_EQ(ticks, 0) << "the first tick comes one interval after the start";
  // One call may span several periods: going from 999 to 3000 makes up the ticks due at 1000, 2000
  // and 3000.
  s.runDue(3000);
  EXPECT_EQ(ticks, 3);
  s.clearInterval(a);
  // Clearing an ended id, or 0, which a started interval does not get, must do nothing.
  s.clearInterval(a);
  s.clearInterval(0);
  s.runDue(5000);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(s.intervalActive(b));
}

TEST(Scheduler, IntervalMayClearItself) {
  Scheduler s;
  int ticks = 0, id = 0;
  // The callback captures id by reference because the id is assigned only after setInterval
  // returns. Without the clear, runDue(1000) would tick ten times, so clearing must take effect
  // inside the running call.
  id = s.setInterval(100, [&] {
    if (++ticks == 2) s.clearInterval(id);
  });
  s.runDue(1000);
  EXPECT_EQ(ticks, 2);
}

TEST(Scheduler, OwnedIntervalStopsWhenOwnerLeavesStage) {
  StagedRuntime s;
  auto widget = solidClip("w");
  s.root->addChild(widget);
  int ticks = 0;
  int id = s.rt.scheduler().setInterval(100, [&] { ++ticks; }, widget.get());
  s.rt.advanceTo(250);
  EXPECT_EQ(ticks, 2);
  s.root->removeChild(widget);
  EXPECT_FALSE(s.rt.scheduler().intervalActive(id));
  s.rt.advanceTo(1000);
  EXPECT_EQ(ticks, 2);
}

// The scheduler keeps which objects own intervals; what it keeps must follow every way an
// owned interval ends (cleared by id, clearing itself, its owner leaving) and every way one starts.
TEST(Scheduler, OwnedIntervalsEndWithTheirOwnerHoweverTheOthersEnded) {
  Scheduler s;
  auto a = solidClip("a"), b = solidClip("b");
  int ticksA = 0, ticksB = 0, self = 0;
  int cleared = s.setInterval(100, [] {}, a.get());
  int kept = s.setInterval(100, [&] { ++ticksA; }, a.get());
  self = s.setInterval(100, [&] { s.clearInterval(self); }, a.get());
  int other = s.setInterval(100, [&] { ++ticksB; }, b.get());
  int unowned = s.setInterval(100, [] {});
  s.clearInterval(cleared);
  s.runDue(150);
  EXPECT_FALSE(s.intervalActive(self));
  EXPECT_EQ(s.intervalOwner(kept), a.get());
  s.ownerLeft(a.get());
  EXPECT_FALSE(s.intervalActive(kept));
  EXPECT_TRUE(s.intervalActive(other));
  EXPECT_TRUE(s.intervalActive(unowned));
  s.ownerLeft(a.get());  // owns nothing any more
  s.ownerLeft(nullptr);
  EXPECT_EQ(s.activeIntervals(), 2u);
  // An owner that left may own intervals again; a cleared one leaves nothing behind for it.
  int again = s.setInterval(100, [&] { ++ticksA; }, a.get());
  s.clearInterval(other);
  s.ownerLeft(b.get());
  EXPECT_TRUE(s.intervalActive(again));
  // The interval "again" started at 150, so its first tick falls at 250. With the tick "kept" made
  // at 100, ticksA reaches 2, while ticksB stays at 1.
  s.runDue(250);
  EXPECT_EQ(ticksA, 2);
  EXPECT_EQ(ticksB, 1);
  s.ownerLeft(a.get());
  EXPECT_FALSE(s.intervalActive(again));
  EXPECT_EQ(s.activeIntervals(), 1u);
}

TEST(Scheduler, DelayOnDetachedClipChangesItButReachesNoRoot) {
  StagedRuntime s;
  auto clip = solidClip("c");
  s.root->addChild(clip);
  bool sawRoot = true;
  // The delay has no owner, so taking the clip off the stage does not cancel it. Capturing clip by
  // value keeps it alive until then.
  s.rt.scheduler().delay(300, [clip, &sawRoot] {
    clip->setX(55);
    sawRoot = clip->root() != nullptr;
  });
  clip->removeFromParent();
  s.rt.advanceTo(400);
  EXPECT_DOUBLE_EQ(clip->x(), 55);
  EXPECT_FALSE(sawRoot);
}

TEST(Scheduler, FrameOrderInputTimersClipsTicksTweens) {
  StagedRuntime s;
  std::vector<std::string> order;
  auto sym = symbol(s.rt.content(), "two", 2);
  auto clip = std::make_shared<Clip>(sym);
  clip->setName("player");
  Art a;
  a.w = a.h = 100;
  clip->addChild(std::make_shared<Shape>(a));
  clip->addFrameScript(2, [&] { order.push_back("clip"); });
  s.root->addChild(clip);
  clip->addListener(EventType::MouseDown, {nullptr, "in"}, [&](Event&) { order.push_back("input"); });
  clip->addListener(EventType::EnterFrame, {nullptr, "tick"}, [&](Event&) {
    if (order.size() < 4) order.push_back("tick");
  });
  s.rt.advanceFrames(1);  // the clip entered on frame 0's tick; get past its first frame
  // Going back to frame 1 makes the measured frame step onto frame 2, where the script is.
  clip->gotoAndPlay(1);
  order.clear();
  // Due exactly at the next frame's time, so the timer competes with the other work of that one
  // frame.
  s.rt.scheduler().delay(Runtime::frameTime(s.rt.frameCount() + 1) - s.rt.now(), [&] { order.push_back("timer"); });
  s.rt.tweens().tween(clip, TweenProp::X, 10, 0, Ease::Linear, [&] { order.push_back("tween"); });
  s.rt.queueInput({InputEvent::Kind::Press, {50, 50}});
  s.rt.advanceFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "clip", "tick", "tween"}));
}
