#include "puzzles/ring_swap.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>

#include "puzzle_world.h"

using namespace velmora;
using velmora::test::PuzzleWorld;
namespace rs = velmora::ring_swap;

namespace {

// A move of the player: turn ring 1..4, or swap goal tile i's pair.
struct Move {
  bool turn;
  int ring;  // 1..4, also the pair's index
};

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

void play(rs::Board& b, const Move& m) {
  if (m.turn) {
    rs::turn(b, m.ring);
  } else {
    size_t i = static_cast<size_t>(m.ring - 1);
    rs::swapTiles(b, rs::kGoalTiles[i], rs::kGoalPartners[i]);
  }
}

// The tiles a ring's moves can reach: the ring and its goal tile.
std::vector<int> component(int ring) {
  std::vector<int> tiles(rs::kRings[static_cast<size_t>(ring - 1)].begin(),
                         rs::kRings[static_cast<size_t>(ring - 1)].end());
  tiles.push_back(rs::kGoalTiles[static_cast<size_t>(ring - 1)]);
  return tiles;
}

// Breadth-first search over the states of one ring with its goal tile: the shortest moves that
// bring the goal tile to its goal frame, or nothing when no sequence does.
std::optional<std::vector<Move>> shortest(const rs::Board& start, int ring, int goalFrame) {
  auto tiles = component(ring);
  auto key = [&](const rs::Board& b) {
    std::vector<int> k;
    for (int t : tiles) k.push_back(b[static_cast<size_t>(t)]);
    return k;
  };
  std::map<std::vector<int>, std::pair<std::vector<int>, Move>> from;
  std::queue<rs::Board> todo;
  todo.push(start);
  from.emplace(key(start), std::pair(std::vector<int>{}, Move{true, 0}));
  int goalTile = rs::kGoalTiles[static_cast<size_t>(ring - 1)];
  while (!todo.empty()) {
    rs::Board b = todo.front();
    todo.pop();
    if (b[static_cast<size_t>(goalTile)] == goalFrame) {
      std::vector<Move> path;
      for (auto k = key(b); k != key(start); k = from.at(k).first)
        path.insert(path.begin(), from.at(k).second);
      return path;
    }
    for (Move m : {Move{true, ring}, Move{false, ring}}) {
      rs::Board next = b;
      play(next, m);
      if (from.emplace(key(next), std::pair(key(b), m)).second) todo.push(next);
    }
  }
  return std::nullopt;
}

TEST(RingSwap, EveryMoveStaysInsideItsRingAndGoalTile) {
  PuzzleWorld w({"ringswap"}, "ringLevel10");
  rs::Board b = startOf(w).board;
  for (int r = 1; r <= 4; ++r) {
    for (bool turn : {true, false}) {
      rs::Board after = b;
      play(after, {turn, r});
      auto tiles = component(r);
      for (int t = 1; t <= rs::kTiles; ++t) {
        if (std::find(tiles.begin(), tiles.end(), t) == tiles.end()) {
          EXPECT_EQ(after[static_cast<size_t>(t)], b[static_cast<size_t>(t)]);
        }
      }
    }
    rs::Board four = b;
    for (int i = 0; i < 4; ++i) rs::turn(four, r);
    EXPECT_EQ(four, b);
  }
}

TEST(RingSwap, SearchFindsTheAnswerFromTheStartAndTapsSolveIt) {
  PuzzleWorld w({"ringswap"}, "ringLevel10");
  Start s = startOf(w);
  EXPECT_EQ(rs::checkStart(s.board, s.goal), "");
  std::vector<Move> plan;
  rs::Board b = s.board;
  // The rings are independent (previous test), so the answer is the four searches together.
  for (int r = 1; r <= 4; ++r) {
    auto path = shortest(b, r, s.goal[static_cast<size_t>(r - 1)]);
    ASSERT_TRUE(path) << "ring " << r << " cannot reach its goal";
    for (auto& m : *path) play(b, m), plan.push_back(m);
  }
  ASSERT_TRUE(rs::goalHolds(b, s.goal));

  w.go("ops");
  w.wait(0);
  w.level->setField("ph6", true);
  w.level->log.clear();
  const std::string widget = "rotatePzl_lvl3";
  for (auto& m : plan) {
    if (m.turn) {
      w.tap(widget + ".s" + std::to_string(m.ring));
    } else {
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
  for (size_t i = 0; i < 4; ++i) {
    w.clip("rotatePzl_lvl3.l" + std::to_string(rs::kGoalTiles[i]))->gotoAndStop(s.goal[i]);
  }
  w.tap("rotatePzl_lvl3.s3");
  w.wait(400);
  EXPECT_FALSE(w.level->flag("vvps"));
  w.level->setField("ph6", true);
  w.tap("rotatePzl_lvl3.s3");
  EXPECT_EQ(w.frameOf("rotatePzl_lvl3.s3"), 2);
  w.wait(RingSwap::kSolveMs);
  EXPECT_TRUE(w.level->flag("vvps"));
}

}  // namespace
