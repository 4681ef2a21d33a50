#include <cmath>
#include <numbers>

#include "level2_fixture.h"

namespace velmora::test {

// A point at `tipDegrees` about the clock's centre; the hand is drawn 40 degrees ahead of its
// rotation (offset 320), so its tip points where the pointer is.
Point clockPoint(LevelScene& level, double tipDegrees) {
  auto dial = level.find("clockpuzzle");
  Point o = dial->localToGlobal({0, 0});
  double a = tipDegrees * std::numbers::pi / 180;
  return {o.x + 120 * std::cos(a), o.y + 120 * std::sin(a)};
}

TEST_F(Level2Test, ScanCupStepsHideTheBlockerAndReturnToTheScanRoom) {
  // A key card in hand: take it from the tablet box on the cupboard wall.
  lv().setFlag("opentablet", true);
  go("s4");
  tap("cupboard1.tabcup.object2");
  go("s43");
  tap("hita2");
  useOn(2, "hitobj1");
  EXPECT_TRUE(at("stop_mc")->visible());
  EXPECT_EQ(frameOf("scanecup"), 2);
  wait(600);
  EXPECT_EQ(frameOf("scanecup"), 4);
  EXPECT_TRUE(at("stop_mc")->visible());
  wait(300);
  EXPECT_FALSE(at("stop_mc")->visible());
  EXPECT_EQ(view(), "s43");
  EXPECT_FALSE(at("hita2")->visible());
  tap("scanecup.keyhole");
  tap("scanecup.object4");
  EXPECT_TRUE(holds(4));
}

TEST_F(Level2Test, ClockNeedsItsThreeMarksInTurnThenConsumesAndReturns) {
  for (int i : {9, 7, 20, 6}) lv().setFlag("n" + std::to_string(i), true);
  for (const char* f : {"ph11", "ph12", "ph13"}) lv().setFlag(f, true);
  go("s21");
  tap("hita6");
  ASSERT_EQ(view(), "s22");
  auto needle = at("clockpuzzle.bigneedle");
  EXPECT_EQ(needle->rotation(), -133);
  // A miss: the hand tweens back to rest.
  drag("clockpuzzle.bigneedle", {clockPoint(lv(), 80)});
  wait(600);
  EXPECT_EQ(needle->rotation(), -133);
  for (double mark : {20.0, 140.0}) {
    drag("clockpuzzle.bigneedle", {clockPoint(lv(), mark)});
    wait(600);
    EXPECT_EQ(needle->rotation(), -133);
  }
  drag("clockpuzzle.bigneedle", {clockPoint(lv(), 250)});
  EXPECT_FALSE(flag("openclk"));
  wait(250);
  EXPECT_TRUE(flag("openclk"));
  EXPECT_TRUE(flag("fr3"));
  EXPECT_EQ(view(), "s21");
  EXPECT_FALSE(at("hita6")->visible());
  EXPECT_TRUE(flag("ph"));
  wait(600);
  EXPECT_EQ(frameOf("meterstand"), 4);
  tap("meterstand.object14");
  EXPECT_TRUE(holds(14));
}

TEST_F(Level2Test, ClockMissAfterAGoodMarkStartsOver) {
  for (const char* f : {"ph11", "ph12", "ph13"}) lv().setFlag(f, true);
  go("s22");
  drag("clockpuzzle.bigneedle", {clockPoint(lv(), 20)});
  wait(600);
  drag("clockpuzzle.bigneedle", {clockPoint(lv(), 20)});  // the first mark again: a miss
  wait(600);
  drag("clockpuzzle.bigneedle", {clockPoint(lv(), 140)});
  wait(600);
  drag("clockpuzzle.bigneedle", {clockPoint(lv(), 250)});
  wait(600);
  EXPECT_FALSE(flag("openclk"));
}

TEST_F(Level2Test, BedMovesOnceAndUnderTheBedOffersThePhoto) {
  lv().setFlag("use10", true);
  go("s23");
  tap("mribed.blackhole.black2");
  EXPECT_TRUE(flag("ph10"));
  wait(300);
  EXPECT_EQ(view(), "bg1");
  EXPECT_TRUE(flag("phx"));
  wait(100);
  EXPECT_FALSE(at("stop_mc")->visible());
  wait(2000);
  EXPECT_EQ(frameOf("mribed.movebed"), 47);
  go("s24");
  tap("mribed.movebed.object15");
  EXPECT_TRUE(holds(15));
}

}  // namespace velmora::test
