/*
 * Works on plain board data without touching clips. A turn or swap changes the given board in
 * place, while the goal and start checks only read it.
 */
#include "puzzles/ring_swap_rules.h"

#include <utility>

namespace velmora::ring_swap {

int partnerOf(int tile) {
  for (size_t i = 0; i < kGoalTiles.size(); ++i) {
    if (tile == kGoalTiles[i]) return kGoalPartners[i];
    if (tile == kGoalPartners[i]) return kGoalTiles[i];
  }
  return 0;
}

// With frames 1, 2, 3, 4 on tiles 1, 9, 10, 11, ring 1 turns to 2, 3, 4, 1: the loop shifts three
// frames and the saved first one goes last. A number outside 1 to 4 leaves the board alone.
void turn(Board& b, int ring) {
  if (ring < 1 || ring > 4) return;
  const auto& r = kRings[static_cast<size_t>(ring - 1)];
  int first = b[static_cast<size_t>(r[0])];
  for (size_t i = 0; i + 1 < r.size(); ++i) b[static_cast<size_t>(r[i])] = b[static_cast<size_t>(r[i + 1])];
  b[static_cast<size_t>(r[3])] = first;
}

void swapTiles(Board& b, int a, int c) { std::swap(b[static_cast<size_t>(a)], b[static_cast<size_t>(c)]); }

bool goalHolds(const Board& b, const std::array<int, 4>& goal) {
  for (size_t i = 0; i < kGoalTiles.size(); ++i) {
    if (b[static_cast<size_t>(kGoalTiles[i])] != goal[i]) return false;
  }
  return true;
}

std::string checkStart(const Board& start, const std::array<int, 4>& goal) {
  for (size_t r = 0; r < kRings.size(); ++r) {
    std::array<bool, kFrames + 1> seen{};
    for (int t : kRings[r]) {
      int f = start[static_cast<size_t>(t)];
      // The range is tested before seen is indexed, so a bad frame cannot reach past the array.
      // Four tiles without a repeat in 1 to 4 must hold each frame once.
      if (f < 1 || f > kFrames || seen[static_cast<size_t>(f)]) {
        return "ring " + std::to_string(r + 1) + " must hold the frames 1 to 4 once each";
      }
      seen[static_cast<size_t>(f)] = true;
    }
  }
  for (size_t i = 0; i < kGoalTiles.size(); ++i) {
    if (start[static_cast<size_t>(kGoalTiles[i])] == goal[i]) {
      return "goal tile l" + std::to_string(kGoalTiles[i]) + " must not start on its goal frame";
    }
  }
  return {};
}

}  // namespace velmora::ring_swap
