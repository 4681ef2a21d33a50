/*
 * Runs tweens on a staged clip by moving the runtime's clock, then checks the property's value and
 * whether the completion callback ran. Together the tests cover how a tween ends: by reaching its
 * target, by being replaced, or by being stopped.
 */
#include <gtest/gtest.h>

#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;

TEST(Tween, QuadraticEaseOutReachesTargetAndCompletes) {
  StagedRuntime s;
  auto c = solidClip("c");
  s.root->addChild(c);
  bool done = false;
  s.rt.tweens().tween(c, TweenProp::X, 100, 1.0, Ease::QuadOut, [&] { done = true; });
  s.rt.advanceTo(500);
  // Quadratic ease-out at half time gives 1 - 0.5 * 0.5 = 0.75, so x is near 75 where a linear
  // tween would be near 50.
  EXPECT_GT(c->x(), 50) << "ease-out is past half way at half time";
  EXPECT_FALSE(done);
  // Frames are a thirtieth of a second apart; 1034 takes in the one at 1033.3, just past the
  // tween's end.
  s.rt.advanceTo(1034);
  EXPECT_DOUBLE_EQ(c->x(), 100);
  EXPECT_TRUE(done);
}

TEST(Tween, ReplacedTweenNeverCompletesAndNewOneStartsFromCurrentValue) {
  StagedRuntime s;
  auto c = solidClip("c");
  s.root->addChild(c);
  int firstDone = 0, secondDone = 0;
  s.rt.tweens().tween(c, TweenProp::Alpha, 0, 1.0, Ease::Linear, [&] { ++firstDone; });
  s.rt.advanceTo(500);
  double mid = c->alpha();
  EXPECT_NEAR(mid, 0.5, 0.05);
  // Same object and property, so this takes the first one's place.
  s.rt.tweens().tween(c, TweenProp::Alpha, 1, 1.0, Ease::Linear, [&] { ++secondDone; });
  s.rt.advanceFrames(1);
  EXPECT_GE(c->alpha(), mid);
  s.rt.advanceTo(3000);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_DOUBLE_EQ(c->alpha(), 1);
}

TEST(Tween, DirectSetDoesNotStopTheTween) {
  StagedRuntime s;
  auto c = solidClip("c");
  s.root->addChild(c);
  s.rt.tweens().tween(c, TweenProp::Y, 200, 0.5);
  s.rt.advanceTo(100);
  // Lasts only until the next frame, when the tween writes its own value again.
  c->setY(-900);
  EXPECT_TRUE(s.rt.tweens().running(c.get(), TweenProp::Y));
  s.rt.advanceTo(1000);
  EXPECT_DOUBLE_EQ(c->y(), 200);
}

TEST(Tween, TweenOnDetachedObjectFinishesAndCompletes) {
  StagedRuntime s;
  auto c = solidClip("c");
  s.root->addChild(c);
  bool done = false;
  // Both properties share one duration and one callback.
  s.rt.tweens().tween(c, {{TweenProp::ScaleX, 2}, {TweenProp::ScaleY, 3}}, 0.3, Ease::QuadOut, [&] { done = true; });
  c->removeFromParent();
  s.rt.advanceTo(1000);
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(c->scaleX(), 2);
  EXPECT_DOUBLE_EQ(c->scaleY(), 3);
}

TEST(Tween, StopEndsWhereItStandsWithoutCompletion) {
  StagedRuntime s;
  auto c = solidClip("c");
  s.root->addChild(c);
  bool done = false;
  s.rt.tweens().tween(c, TweenProp::Y, 100, 1.0, Ease::Linear, [&] { done = true; });
  s.rt.advanceTo(500);
  // No property is named, only the object.
  s.rt.tweens().stop(c.get());
  double at = c->y();
  s.rt.advanceTo(2000);
  EXPECT_DOUBLE_EQ(c->y(), at);
  EXPECT_FALSE(done);
}
