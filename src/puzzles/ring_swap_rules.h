#pragma once
// The board of the ring-and-swap puzzle as plain data: tiles l1..l20 with a frame 1..4 each,
// four rings of four tiles turned one step by their buttons s1..s4, and four partner pairs in
// which a ring tile and a goal tile exchange frames. The widget and the search that proves a
// start reachable both play by these functions.
//
// The rule that is easy to break: a turn reads all four frames before writing any; each tile
// takes the frame of the next one in ring order, the last takes the first's.
#include <array>
#include <string>
#include <vector>

namespace velmora::ring_swap {

inline constexpr int kTiles = 20;
inline constexpr int kFrames = 4;
using Board = std::array<int, kTiles + 1>;  // index 1..20; entry 0 unused

inline constexpr std::array<std::array<int, 4>, 4> kRings = {{
    {1, 9, 10, 11},
    {3, 12, 13, 14},
    {5, 15, 16, 17},
    {8, 18, 19, 20},
}};
// Goal tiles in goal-table order, and the ring tile each one exchanges with.
inline constexpr std::array<int, 4> kGoalTiles = {2, 4, 6, 7};
inline constexpr std::array<int, 4> kGoalPartners = {1, 3, 5, 8};

// The partner of tile 1..8, else 0.
int partnerOf(int tile);
// Ring 1..4 one step.
void turn(Board& b, int ring);
// Exchanges the frames of two tiles.
void swapTiles(Board& b, int a, int c);
// Each goal tile shows its frame of `goal` (four frames, in kGoalTiles order).
bool goalHolds(const Board& b, const std::array<int, 4>& goal);
// Empty when a start board fits the puzzle: every ring holds frames 1..4 once and no goal tile
// starts on its goal frame; else what is wrong.
std::string checkStart(const Board& start, const std::array<int, 4>& goal);

}  // namespace velmora::ring_swap
