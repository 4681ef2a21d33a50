/*
 * Plays a board of sixteen cards, eight faces with two cards each, and checks the deal, mismatches
 * and the solve. Board asks the puzzle for the face of each card and groups the cards by face, so
 * a test can choose a match or a mismatch on purpose whatever the seed dealt. The frames of the
 * card clips then show what is up or down.
 */
#include "puzzles/pair_match.h"

#include <gtest/gtest.h>

#include <map>

#include "puzzle_world.h"

using namespace velmora;
using velmora::test::PuzzleWorld;

namespace {

const std::string kWidget = "baseImage.swapPzl_lvl6";
std::string card(int k) { return kWidget + ".s" + std::to_string(k); }

// The world is declared first, so it exists before the puzzle is looked up in it and is destroyed
// after the pointer is released.
struct Board {
  PuzzleWorld w;
  std::shared_ptr<PairMatch> puzzle;
  std::map<int, std::vector<int>> byFace;
  explicit Board(uint64_t seed) : w({"level8"}, "level8", seed) {
    puzzle = std::dynamic_pointer_cast<PairMatch>(w.at(kWidget));
    for (int k = 1; k <= 16; ++k) byFace[puzzle->face(k)].push_back(k);
  }
  // Frame 1 is the back of a card, and faces begin at frame 2.
  int faceUp() {
    int n = 0;
    for (int k = 1; k <= 16; ++k) n += w.frameOf(card(k)) > 1;
    return n;
  }
};

TEST(PairMatch, SeededDealPutsEachFaceOnTwoCardsFaceDown) {
  // Two worlds with the same seed, to show that the deal depends on the seed alone.
  Board b(4), again(4);
  ASSERT_EQ(b.byFace.size(), 8u);
  for (auto& [face, cards] : b.byFace) {
    EXPECT_GE(face, 2);
    EXPECT_LE(face, 9);
    EXPECT_EQ(cards.size(), 2u);
  }
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(b.puzzle->face(k), again.puzzle->face(k));
  EXPECT_EQ(b.faceUp(), 0);
}

TEST(PairMatch, MismatchTurnsEveryCardDownFoundPairsIncluded) {
  Board b(6);
  auto& pair = b.byFace.begin()->second;
  b.w.tap(card(pair[0]));
  b.w.tap(card(pair[1]));
  b.w.tap(card(pair[0]));  // face up and unwired: nothing
  EXPECT_EQ(b.faceUp(), 2);
  auto other = std::next(b.byFace.begin());
  auto third = std::next(other);
  b.w.tap(card(other->second[0]));
  b.w.tap(card(third->second[0]));
  // The found pair and the two mismatched cards are still up until the turn-down comes.
  EXPECT_EQ(b.faceUp(), 4);
  b.w.wait(PairMatch::kTurnDownMs);
  EXPECT_EQ(b.faceUp(), 0);
  b.w.tap(card(pair[0]));  // re-wired by the mismatch
  EXPECT_EQ(b.faceUp(), 1);
}

// A press inside the turn-down does nothing: the card stays down and wired, so it and its
// twin can still be found afterwards (else the board could never be solved).
TEST(PairMatch, PressesDuringTheTurnDownDoNothing) {
  Board b(6);
  auto first = b.byFace.begin(), second = std::next(first), third = std::next(second);
  b.w.tap(card(first->second[0]));
  b.w.tap(card(second->second[0]));  // mismatch: the turn-down comes 100 ms after this press
  b.w.tap(card(third->second[0]));   // inside the window
  EXPECT_EQ(b.w.frameOf(card(third->second[0])), 1);
  b.w.wait(PairMatch::kTurnDownMs);
  EXPECT_EQ(b.faceUp(), 0);
  b.w.tap(card(third->second[0]));
  b.w.tap(card(third->second[1]));
  EXPECT_EQ(b.faceUp(), 2) << "the pair stays up";
  for (auto& [face, cards] : b.byFace) {
    // This pair is already up and found, so only the other seven are played.
    if (face == third->first) continue;
    b.w.tap(card(cards[0]));
    b.w.tap(card(cards[1]));
  }
  b.w.wait(PairMatch::kSolveMs);
  EXPECT_TRUE(b.w.level->flag("open2"));
}

TEST(PairMatch, AllSixteenUpSolvesOnce) {
  Board b(8);
  for (auto& [face, cards] : b.byFace) {
    b.w.tap(card(cards[0]));
    b.w.tap(card(cards[1]));
  }
  // The last tap only starts the solve delay, so the flag is not set yet.
  EXPECT_FALSE(b.w.level->flag("open2"));
  b.w.wait(PairMatch::kSolveMs);
  EXPECT_TRUE(b.w.level->flag("open2"));
  EXPECT_EQ(b.w.frameOf("baseImage.frames"), 6);
  // A single entry in the whole log shows that the solve ran once.
  EXPECT_EQ(b.w.level->log, std::vector<std::string>{"set:open2"});
  EXPECT_TRUE(b.w.level->strays.empty());
}

}  // namespace
