/*
 * Plays the picture swap puzzles of several levels through real taps. A picture is whole when tile
 * k shows frame k, and `restore` gets it there by swapping pairs. The members differ in whether a
 * gate must be set and whether a single pick already tests the goal, so each test watches when the
 * solved flag rises. Fixed seeds make the deals repeatable.
 */
#include "puzzles/tile_swap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle_world.h"

using namespace velmora;
using velmora::test::PuzzleWorld;

namespace {

std::string tile(const std::string& widget, int k) { return widget + ".s" + std::to_string(k); }

// Entry k - 1 holds the frame of tile k, or 0 where the path finds no clip.
std::vector<int> shown(PuzzleWorld& w, const std::string& widget) {
  std::vector<int> frames;
  for (int k = 1; k <= TileSwap::kTiles; ++k) frames.push_back(w.frameOf(tile(widget, k)));
  return frames;
}

// Restores the picture by swapping pairs, through real taps.
void restore(PuzzleWorld& w, const std::string& widget) {
  // After pass k, tiles 1 to k show their own frames, so frame k can only lie further on and the
  // search starts at k + 1. Frames 3, 1, 2 become 1, 3, 2 after the first pass and 1, 2, 3 after
  // the second. No pick may be pending on entry, or the first tap would complete that pair
  // instead.
  for (int k = 1; k <= TileSwap::kTiles; ++k) {
    if (w.frameOf(tile(widget, k)) == k) continue;
    for (int j = k + 1; j <= TileSwap::kTiles; ++j) {
      if (w.frameOf(tile(widget, j)) != k) continue;
      w.tap(tile(widget, k));
      w.tap(tile(widget, j));
      break;
    }
  }
}

TEST(TileSwap, SeededDealIsAPermutationAndRepeats) {
  PuzzleWorld a({"swaps"}, "level6", 7), b({"swaps"}, "level6", 7);
  a.go("s21"), b.go("s21");
  a.wait(0), b.wait(0);
  auto frames = shown(a, "puzzlefswap");
  EXPECT_EQ(frames, shown(b, "puzzlefswap"));
  // Once sorted, a repeated or missing frame would put some entry out of step with its index.
  auto sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(sorted[static_cast<size_t>(k - 1)], k);
}

TEST(TileSwap, GatedPictureSolvesAtTheNextTapOnceTheGateIsSet) {
  PuzzleWorld w({"swaps"}, "level6", 3);
  w.go("s21");
  w.wait(0);
  restore(w, "puzzlefswap");
  w.wait(400);
  EXPECT_FALSE(w.level->flag("openswap"));
  w.level->setField("ph11", true);
  w.level->log.clear();
  w.tap(tile("puzzlefswap", 5));  // a pick alone tests the goal in this member
  w.tap(tile("puzzlefswap", 6));  // inert now: no swap
  EXPECT_EQ(w.frameOf(tile("puzzlefswap", 6)), 6);
  w.wait(300);
  // The order counts: the solved flag is set before the consuming step is called.
  EXPECT_EQ(w.level->log, (std::vector<std::string>{"set:openswap", "step:freefun2"}));
  EXPECT_EQ(w.level->currentLabel(), "s20");
  EXPECT_TRUE(w.level->strays.empty());
}

TEST(TileSwap, UngatedMemberSolvesWhenThePictureIsWhole) {
  PuzzleWorld w({"swaps"}, "level7", 5);
  w.go("s19");
  w.wait(0);
  restore(w, "puzzlegswap");
  w.wait(300);
  EXPECT_TRUE(w.level->flag("openswap"));
  EXPECT_EQ(w.level->currentLabel(), "s18");
}

TEST(TileSwap, PairOnlyMemberGlowsAndNeedsASecondTap) {
  PuzzleWorld w({"level9"}, "level9", 11);
  w.wait(0);
  const std::string widget = "baseImage.swapPzl_lvl2";
  w.tap(tile(widget, 1));
  EXPECT_TRUE(w.at(tile(widget, 1))->glow().has_value());
  w.tap(tile(widget, 1));  // the same tile twice drops the pick and every glow
  EXPECT_FALSE(w.at(tile(widget, 1))->glow().has_value());
  restore(w, widget);
  // The gate is set after the picture is whole, so none of the restoring swaps can solve it. The
  // first tap on tile 3 only picks; the second drops that pick and tests the goal.
  w.level->setField("n14", true);
  w.level->log.clear();
  w.tap(tile(widget, 3));
  w.wait(400);
  EXPECT_FALSE(w.level->flag("fms"));  // a pick does not test the goal here
  w.tap(tile(widget, 3));
  w.wait(300);
  EXPECT_EQ(w.level->log, (std::vector<std::string>{"set:fms", "step:freefun3"}));
  EXPECT_EQ(w.frameOf("baseImage.frme"), 2);
}

TEST(TileSwap, ComingBackDealsAnew) {
  PuzzleWorld w({"swaps"}, "level6", 9);
  w.go("s21");
  w.wait(0);
  auto first = shown(w, "puzzlefswap");
  w.tap(tile("puzzlefswap", 1));
  w.go("s20");
  w.go("s21");
  w.wait(0);
  // A new deal could equal the old one by chance; the fixed seed makes the outcome the same on
  // each run.
  EXPECT_NE(shown(w, "puzzlefswap"), first);
}

TEST(TileSwap, StillBoardShowsItsFixedArrangementAndIgnoresTaps) {
  // Two different seeds must give the same neighbour-swapped picture, which shows that this board
  // is not dealt at random.
  for (int visit = 0; visit < 2; ++visit) {
    PuzzleWorld w({"swaps"}, "level6", static_cast<uint64_t>(visit + 1));
    w.tap("board.s1");
    EXPECT_EQ(shown(w, "board"), (std::vector<int>{2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11, 14, 13, 16, 15}));
  }
}

}  // namespace
