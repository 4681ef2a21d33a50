/*
 * Watches nine cells that are lit at random on an interval, using fixed seeds so that runs repeat.
 * Entering view s11 creates the widget, which stores its interval id in the level's setid; the
 * tests use that id to ask the scheduler whether the interval still runs.
 */
#include "puzzles/lit_cells.h"

#include <gtest/gtest.h>

#include "puzzle_world.h"

using namespace velmora;
using velmora::test::PuzzleWorld;

namespace {

std::string cell(int k) { return "gemspuz.s" + std::to_string(k); }

// Frame 2 is the lit state. A hit cell on frame 3 is not counted.
int litCount(PuzzleWorld& w) {
  int n = 0;
  for (int k = 1; k <= 9; ++k) n += w.frameOf(cell(k)) == 2;
  return n;
}

TEST(LitCells, FirstLightIsNeverTheFirstCellAndTheIntervalIdGoesToTheLevel) {
  // The first choice depends on the seed, so several are tried.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    PuzzleWorld w({"swaps"}, "level7", seed);
    w.go("s11");
    w.wait(0);
    EXPECT_NE(w.frameOf(cell(1)), 2) << "seed " << seed;
    EXPECT_LE(litCount(w), 1);
    auto id = static_cast<int>(w.level->number("setid"));
    EXPECT_TRUE(w.rt.scheduler().intervalActive(id));
  }
}

TEST(LitCells, EachTickLightsAtMostOneAndKeepsAHitCell) {
  PuzzleWorld w({"swaps"}, "level7", 2);
  w.go("s11");
  w.wait(0);
  w.clip(cell(4))->gotoAndStop(3);  // a hit
  for (int t = 0; t < 30; ++t) {
    int hitBefore = w.frameOf(cell(4));
    w.wait(LitCells::kTickMs);
    EXPECT_LE(litCount(w), 1);
    EXPECT_NE(w.frameOf(cell(4)), 2) << "a hit cell lit again";
    // Once the hit has been cleared there is nothing left to watch. The 30 ticks limit the wait
    // for that.
    if (w.frameOf(cell(4)) == 1) break;
    EXPECT_EQ(w.frameOf(cell(4)), hitBefore);
  }
  EXPECT_EQ(w.frameOf(cell(4)), 1);  // a tick that chose another cell cleared it
}

TEST(LitCells, IntervalStopsWhenTheWidgetLeavesTheStageByAnyWay) {
  PuzzleWorld w({"swaps"}, "level7", 3);
  w.go("s11");
  w.wait(0);
  // Holding the pointer keeps the widget readable after its view has gone.
  auto widget = w.clip("gemspuz");
  auto id = static_cast<int>(w.level->number("setid"));
  w.go("s18");  // not the back button: another view
  EXPECT_FALSE(w.rt.scheduler().intervalActive(id));
  std::vector<int> frames;
  for (int k = 1; k <= 9; ++k)
    frames.push_back(widget->childAs<Clip>("s" + std::to_string(k))->currentFrame());
  w.wait(5000);
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(widget->childAs<Clip>("s" + std::to_string(k))->currentFrame(),
              frames[static_cast<size_t>(k - 1)]);
  }
  w.go("s11");  // a new widget, a new interval
  w.wait(0);
  EXPECT_NE(static_cast<int>(w.level->number("setid")), id);
  // Exactly one, so the first widget's interval has not been left running beside the new one.
  EXPECT_EQ(w.rt.scheduler().activeIntervals(), 1u);
}

}  // namespace
