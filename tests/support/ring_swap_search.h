#pragma once
// The ring-and-swap board searched as a player moves on it: the rings are independent (a ring's
// turns and its pair's swap touch only that ring and its outer tile), so a plan is four small
// breadth-first searches, one per ring.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <queue>
#include <vector>

#include "puzzles/ring_swap_rules.h"

namespace velmora::test {

// A move of the player: turn ring 1..4, or swap pair 1..4 (a ring tile with its outer tile).
struct RingMove {
  bool turn;
  int ring;
};

inline void playMove(ring_swap::Board& b, const RingMove& m) {
  if (m.turn) {
    ring_swap::turn(b, m.ring);
  } else {
    auto i = static_cast<size_t>(m.ring - 1);
    ring_swap::swapTiles(b, ring_swap::kGoalTiles[i], ring_swap::kGoalPartners[i]);
  }
}

// The tiles a ring's moves can reach: the ring and its outer tile.
inline std::vector<int> ringComponent(int ring) {
  const auto& r = ring_swap::kRings[static_cast<size_t>(ring - 1)];
  std::vector<int> tiles(r.begin(), r.end());
  tiles.push_back(ring_swap::kGoalTiles[static_cast<size_t>(ring - 1)]);
  return tiles;
}

// The shortest moves of one ring that bring its outer tile to `goalFrame`, or nothing.
inline std::optional<std::vector<RingMove>> shortestForRing(const ring_swap::Board& start, int ring,
                                                            int goalFrame) {
  auto tiles = ringComponent(ring);
  auto key = [&](const ring_swap::Board& b) {
    std::vector<int> k;
    for (int t : tiles) k.push_back(b[static_cast<size_t>(t)]);
    return k;
  };
  std::map<std::vector<int>, std::pair<std::vector<int>, RingMove>> from;
  std::queue<ring_swap::Board> todo;
  todo.push(start);
  from.emplace(key(start), std::pair(std::vector<int>{}, RingMove{true, 0}));
  int outer = ring_swap::kGoalTiles[static_cast<size_t>(ring - 1)];
  while (!todo.empty()) {
    ring_swap::Board b = todo.front();
    todo.pop();
    if (b[static_cast<size_t>(outer)] == goalFrame) {
      std::vector<RingMove> path;
      for (auto k = key(b); k != key(start); k = from.at(k).first)
        path.insert(path.begin(), from.at(k).second);
      return path;
    }
    for (RingMove m : {RingMove{true, ring}, RingMove{false, ring}}) {
      ring_swap::Board next = b;
      playMove(next, m);
      if (from.emplace(key(next), std::pair(key(b), m)).second) todo.push(next);
    }
  }
  return std::nullopt;
}

// Moves from `start` that leave every outer tile on its frame of `goal`, or nothing.
inline std::optional<std::vector<RingMove>> solveRings(ring_swap::Board start,
                                                       const std::array<int, 4>& goal) {
  std::vector<RingMove> plan;
  for (int r = 1; r <= 4; ++r) {
    auto path = shortestForRing(start, r, goal[static_cast<size_t>(r - 1)]);
    if (!path) return std::nullopt;
    for (auto& m : *path) playMove(start, m), plan.push_back(m);
  }
  if (!ring_swap::goalHolds(start, goal)) return std::nullopt;
  return plan;
}

}  // namespace velmora::test
