/*
 * Checks the ring swap puzzle on its bare board and through real taps in level 10. The start and
 * goal come from the widget's own content, a search turns them into a plan of turns and swaps, and
 * the plan is then tapped out. The search may treat each ring alone because the first test shows
 * that no move reaches another ring's tiles.
 */
#include "puzzles/ring_swap.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>

#include "puzzle_world.h"
#include "ring_swap_search.h"

using namespace velmora;
using velmora::test::PuzzleWorld;
namespace rs = velmora::ring_swap;

namespace {

// `board` is indexed by tile number, so slot 0 stays unused; `goal` is indexed from 0, in step
// with kGoalTiles.
struct Start {
  rs::Board board{};
  std::array<int, 4> goal{};
};

Start startOf(PuzzleWorld& w) {
  Start s;
  const auto& p = w.rt.content().symbol("rotatePzl_lvl3")->params;
  auto start = p.at("start").get<std::vector<int>>();
  auto goal = p.at("goal").get<std::vector<int>>();
  for (size_t i = 0; i < start.size(); ++i) s.board[i + 1] = start[i];
  for (size_t i = 0; i < 4; ++i) s.goal[i] = goal[i];
  return s;
}

using velmora::test::RingMove;

TEST(RingSwap, EveryMoveStaysInsideItsRingAndGoalTile) {
  PuzzleWorld w({"ringswap"}, "ringLevel10");
  rs::Board b = startOf(w).board;
  for (int r = 1; r <= 4; ++r) {
    for (bool turn : {true, false}) {
      // Both moves start from the same untouched board, so a changed tile can be blamed on this
      // one move.
      rs::Board after = b;
      velmora::test::playMove(after, {turn, r});
      auto tiles = velmora::test::ringComponent(r);
      for (int t = 1; t <= rs::kTiles; ++t) {
        if (std::find(tiles.begin(), tiles.end(), t) == tiles.end()) {
          EXPECT_EQ(after[static_cast<size_t>(t)], b[static_cast<size_t>(t)]);
        }
      }
    }
    // Four turns of a ring must be the identity, which also means that three turns undo one.
    rs::Board four = b;
    for (int i = 0; i < 4; ++i) rs::turn(four, r);
    EXPECT_EQ(four, b);
  }
}

TEST(RingSwap, SearchFindsTheAnswerFromTheStartAndTapsSolveIt) {
  PuzzleWorld w({"ringswap"}, "ringLevel10");
  Start s = startOf(w);
  EXPECT_EQ(rs::checkStart(s.board, s.goal), "");
  // The rings are independent (previous test), so the answer is the four searches together.
  auto found = velmora::test::solveRings(s.board, s.goal);
  ASSERT_TRUE(found) << "the start cannot reach the goal";
  const std::vector<RingMove>& plan = *found;

  w.go("ops");
  w.wait(0);
  // The gate is raised before the plan is played, as a goal reached without it does not solve.
  // Clearing the log afterwards drops the "set:ph6" entry, leaving room for the solve's own.
  w.level->setField("ph6", true);
  w.level->log.clear();
  const std::string widget = "rotatePzl_lvl3";
  for (auto& m : plan) {
    if (m.turn) {
      w.tap(widget + ".s" + std::to_string(m.ring));
    } else {
      // Rings count from 1 and the tables from 0: a swap in ring 3 reads index 2 of both, tapping
      // the partner first and the goal tile second.
      size_t i = static_cast<size_t>(m.ring - 1);
      w.tap(widget + ".l" + std::to_string(rs::kGoalPartners[i]));
      w.tap(widget + ".l" + std::to_string(rs::kGoalTiles[i]));
    }
  }
  w.wait(RingSwap::kSolveMs);
  EXPECT_TRUE(w.level->flag("vvps"));
  EXPECT_EQ(w.level->currentLabel(), "s1");
  EXPECT_EQ(w.level->log, std::vector<std::string>{"set:vvps"});  // the later calls found no widget
}

TEST(RingSwap, AWrongSecondTapDropsThePickAndAPickSurvivesATurn) {
  PuzzleWorld w({"ringswap"}, "ringLevel10");
  w.go("ops");
  w.wait(0);
  auto frame = [&](int t) { return w.frameOf("rotatePzl_lvl3.l" + std::to_string(t)); };
  rs::Board before{};
  for (int t = 1; t <= 20; ++t) before[static_cast<size_t>(t)] = frame(t);
  w.tap("rotatePzl_lvl3.l1");
  w.tap("rotatePzl_lvl3.l4");  // not l1's partner
  for (int t = 1; t <= 8; ++t) EXPECT_FALSE(w.at("rotatePzl_lvl3.l" + std::to_string(t))->glow());
  for (int t = 1; t <= 20; ++t) EXPECT_EQ(frame(t), before[static_cast<size_t>(t)]);

  // The frames are noted before the turn of ring 1. The swap must exchange exactly these two
  // values, so the turn may neither drop the pick nor alter tiles 1 and 2.
  int picked = frame(1), partner = frame(2);
  w.tap("rotatePzl_lvl3.l1");
  w.tap("rotatePzl_lvl3.s1");
  EXPECT_TRUE(w.at("rotatePzl_lvl3.l1")->glow());
  w.tap("rotatePzl_lvl3.l2");
  EXPECT_EQ(frame(2), picked);
  EXPECT_EQ(frame(1), partner);
}

TEST(RingSwap, GoalWithTheGateUnsetWaitsForTheNextTap) {
  PuzzleWorld w({"ringswap"}, "ringLevel10");
  w.go("ops");
  w.wait(0);
  Start s = startOf(w);
  // The goal frames are set directly, without taps, so that the gate is the one condition left
  // open.
  for (size_t i = 0; i < 4; ++i) {
    w.clip("rotatePzl_lvl3.l" + std::to_string(rs::kGoalTiles[i]))->gotoAndStop(s.goal[i]);
  }
  w.tap("rotatePzl_lvl3.s3");
  w.wait(400);
  EXPECT_FALSE(w.level->flag("vvps"));
  // Raising the gate tests nothing by itself; the goal is looked at again on the tap that follows.
  w.level->setField("ph6", true);
  w.tap("rotatePzl_lvl3.s3");
  EXPECT_EQ(w.frameOf("rotatePzl_lvl3.s3"), 2);
  w.wait(RingSwap::kSolveMs);
  EXPECT_TRUE(w.level->flag("vvps"));
}

}  // namespace
