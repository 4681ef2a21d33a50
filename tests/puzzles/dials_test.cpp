/*
 * Turns the needles of three kinds of chain dial with simulated drags and checks counting, solving
 * and the moves that follow. Drag does the pointer work for all of them and records the chain
 * position after each move, so a test can also show that no marker was skipped. The layout tests
 * check the artwork first: needle and markers must allow one marker at a time. The safe dials also
 * need a list of targets in the level, which Safe fills in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/shape.h"
#include "puzzle_world.h"
#include "puzzles/chain_dials.h"

using namespace velmora;
using velmora::test::PuzzleWorld;

namespace {

// Drags a dial's needle through real hit testing: press on the needle, stage moves round the
// dial's origin at radius 100, release at the last point.
struct Drag {
  // Held by reference, so the world must outlive the Drag.
  PuzzleWorld& w;
  std::string dial;
  // Kept over several sweeps, so oneAtATime also compares the end of one drag with the start of
  // the next.
  std::vector<int> counts;  // the dial's chain position after each move

  Point at(double deg) const {
    // Converted to stage coordinates at each call, so dials nested in other clips work too. From
    // this centre, 0 degrees is 100 to the right in x, and -90 degrees is 100 less in y.
    Point c = w.at(dial)->localToGlobal({0, 0});
    double r = deg * M_PI / 180.0;
    return {c.x + 100 * std::cos(r), c.y + 100 * std::sin(r)};
  }
  // The path must name a ChainDial, since the cast gives null for other types.
  int count() const { return std::dynamic_pointer_cast<ChainDial>(w.at(dial))->count(); }
  // Looks up the needle's bounds anew, because an earlier sweep has turned it.
  void grab() { w.press(w.at(dial + ".bigneedle")->stageBounds().centre()); }
  // Moves from `from` to `to` degrees in 3 degree steps, then lets go there.
  void sweep(double from, double to) {
    grab();
    double step = to > from ? 3 : -3;
    // Angles may run past a full turn: 270 is the same place as -90. If the steps miss the end,
    // the release still lands on it: from -90 to 271 the last move is at 270 and the release at
    // 271.
    for (double d = from; (step > 0) ? d <= to : d >= to; d += step) {
      w.move(at(d));
      counts.push_back(count());
    }
    w.release(at(to));
  }
  bool oneAtATime() const {
    // Only jumps upwards of more than one fail. Positions 3, 4, 4, 0 pass, while 3, 5 means that a
    // marker was skipped.
    for (size_t i = 1; i < counts.size(); ++i) {
      if (counts[i] > counts[i - 1] + 1) return false;
    }
    return true;
  }
};

struct DialCase {
  const char* library;
  const char* level;
  const char* dial;
  int markers;
};

const DialCase kDials[] = {
    {"sweepdials", "level4", "rotatepuzzle1", 10},
    {"sweepdials", "level4", "rotatepuzzle2", 10},
    {"sweepdials", "level4", "rotatepuzzle3", 10},
    {"sweepdials", "level4", "rotatepuzzle4", 10},
    {"wheels", "level3", "rotatec1", 7},
    {"wheels", "level3", "rotatec2", 7},
    {"safedials", "level5", "panel7_mc.blackbox.blackpuz1", 13},
};

class DialLayouts : public testing::TestWithParam<DialCase> {};

// Every needle angle touches at most one marker, and every marker is touched at some angle.
TEST_P(DialLayouts, LetAPersonSweepOneMarkerAtATime) {
  PuzzleWorld w({"dialparts", GetParam().library}, GetParam().level);
  // The dial is on stage only while the box shows frame 4, so this must come before the lookup.
  if (std::string(GetParam().level) == "level5") w.clip("panel7_mc.blackbox")->gotoAndStop(4);
  auto dial = w.at(GetParam().dial);
  ASSERT_TRUE(dial);
  auto needle = dial->child("bigneedle");
  auto hit = needle->child("hit");
  // One extra element, so that marker rN can use index N. Index 0 stays unused.
  std::vector<int> seen(static_cast<size_t>(GetParam().markers) + 1, 0);
  for (int deg = -180; deg < 180; ++deg) {
    needle->setRotation(deg + 95);
    int touched = 0;
    for (int m = 1; m <= GetParam().markers; ++m) {
      // The comma keeps both increments under the condition.
      if (hit->hitTestObject(*dial->child("r" + std::to_string(m))))
        ++touched, ++seen[static_cast<size_t>(m)];
    }
    // Zero is allowed, as the needle may stand between two markers.
    EXPECT_LE(touched, 1) << "at " << deg << " degrees";
  }
  for (int m = 1; m <= GetParam().markers; ++m) EXPECT_GT(seen[static_cast<size_t>(m)], 0) << "r" << m;
}

INSTANTIATE_TEST_SUITE_P(Dials, DialLayouts, testing::ValuesIn(kDials),
                         [](const testing::TestParamInfo<DialCase>& p) {
                           std::string n = p.param.dial;
                           // "panel7_mc.blackbox.blackpuz1" becomes "blackpuz1", since dots are
                           // not allowed in test names. For a name without a dot, npos + 1 wraps
                           // to 0 and the whole name is kept.
                           return n.substr(n.rfind('.') + 1);
                         });

TEST(SweepDial, EachDialSweptRoundSolvesAndTheFourthJumps) {
  PuzzleWorld w({"dialparts", "sweepdials"}, "level4");
  for (int k = 1; k <= 4; ++k) {
    std::string dial = "rotatepuzzle" + std::to_string(k);
    // Dials 1 to 4 are enabled by ph14 to ph17.
    w.level->setField("ph" + std::to_string(13 + k), true);
    Drag d{w, dial};
    bool forward = k % 2 == 1;
    if (forward) {
      d.sweep(-87, 270);  // from r1, round to r1 again
    } else {
      // Markers are 36 degrees apart with r1 at -90, so r2 is at -54, and -414 is the same place
      // one turn back. The sweep covers 324 degrees and meets r1, then r10 down to r2: ten
      // markers.
      d.sweep(-90, -414);  // from r1 backwards round to r2
    }
    EXPECT_EQ(d.counts.back(), 10) << dial;
    EXPECT_TRUE(d.oneAtATime()) << dial;
    w.wait(SweepDial::kSolveMs);
    EXPECT_TRUE(w.level->flag("opensymbol" + std::to_string(k)));
    EXPECT_EQ(w.level->currentLabel(), k < 4 ? "s17" : "s16");
  }
  EXPECT_TRUE(w.level->strays.empty());
}

TEST(SweepDial, ReleaseBeforeTheChainIsCompleteCostsNothingAndAWrongWayCountsLittle) {
  PuzzleWorld w({"dialparts", "sweepdials"}, "level4");
  w.level->setField("ph14", true);
  Drag d{w, "rotatepuzzle1"};
  d.sweep(-87, -90 + 36 * 4);  // r2 to r5
  EXPECT_EQ(d.count(), 4);
  // The needle starts and ends at r5, 54 degrees. The whole backward turn raises the count only
  // from 4 to 5, and the forward sweep after it can still complete the chain.
  d.sweep(-90 + 36 * 4, -90 + 36 * 4 - 360);  // a whole turn the wrong way
  EXPECT_EQ(d.count(), 5);
  d.sweep(-90 + 36 * 4, 270);
  EXPECT_EQ(d.count(), 10);
  w.wait(SweepDial::kSolveMs);
  EXPECT_TRUE(w.level->flag("opensymbol1"));
}

TEST(TurnWheel, TurnsAddUpOverDragsAndTheTargetSolves) {
  PuzzleWorld w({"dialparts", "wheels"}, "level3");
  Drag one{w, "rotatec1"};
  one.sweep(-90, 270 + 1);  // one turn
  auto wheel = std::dynamic_pointer_cast<TurnWheel>(w.at("rotatec1"));
  EXPECT_EQ(wheel->turns(), 1);
  w.wait(400);
  EXPECT_FALSE(w.level->flag("openweel1"));
  // About 720 degrees in one drag, so turns must add up within a drag as well as from one drag to
  // the next.
  one.sweep(-89, 270 + 360);  // two more
  EXPECT_TRUE(one.oneAtATime());
  EXPECT_EQ(wheel->turns(), 3);
  EXPECT_EQ(std::dynamic_pointer_cast<TextField>(w.at("rotatec1.ft_txt1"))->text(), "3");
  w.wait(TurnWheel::kSolveMs);
  EXPECT_TRUE(w.level->flag("openweel1"));
  EXPECT_EQ(w.level->currentLabel(), "s11");
  Drag two{w, "rotatec2"};
  two.sweep(-90, 270 + 1);
  two.sweep(-89, 270 + 1);
  w.wait(TurnWheel::kSolveMs);
  EXPECT_TRUE(w.level->flag("openweel2"));
  EXPECT_EQ(w.level->currentLabel(), "s20");
}

struct Safe {
  PuzzleWorld w{{"dialparts", "safedials"}, "level5"};
  // Angle of the last of 13 evenly spaced markers, twelve gaps on from r1 at -90: about 242.3
  // degrees.
  double r13 = -90 + 12 * 360.0 / 13;
  // Sets the four clue flags and appends the targets in order. Dial k takes entry k as its target,
  // so {2, 1, 3, 4} asks two turns of dial 1, and a shorter list leaves later dials without one.
  void revealClues(std::vector<double> targets) {
    for (int k = 1; k <= 4; ++k) w.level->setField("arrbool" + std::to_string(k), true);
    for (double t : targets) w.level->push("pusharray", t);
  }
  std::string text(int k) {
    return std::dynamic_pointer_cast<TextField>(w.at("panel7_mc.blackbox.ft_txt" + std::to_string(k)))
        ->text();
  }
};

TEST(SafeDial, DialOneCountsInCut1AndItsArmedKnobOpensIt) {
  Safe s;
  s.revealClues({2, 1, 3, 4});
  s.w.clip("panel7_mc.blackbox")->gotoAndStop(4);
  Drag d{s.w, "panel7_mc.blackbox.blackpuz1"};
  d.sweep(-90, s.r13);
  EXPECT_EQ(s.w.level->number("cut1"), 1);
  EXPECT_EQ(s.text(1), "1");
  s.w.tap("panel7_mc.blackbox.blackpuz1.bigc");  // not armed yet
  s.w.wait(400);
  EXPECT_FALSE(s.w.level->flag("openblack1"));
  // From r13 to 602.3 degrees is exactly one more turn. It brings cut1 to 2, the target of dial 1,
  // which arms the knob.
  d.sweep(s.r13, 270 + s.r13 + 90);
  EXPECT_TRUE(d.oneAtATime());
  EXPECT_EQ(s.w.level->number("cut1"), 2);
  s.w.tap("panel7_mc.blackbox.blackpuz1.bigc");
  s.w.wait(SafeDial::kSolveMs);
  EXPECT_TRUE(s.w.level->flag("openblack1"));
  EXPECT_EQ(s.w.frameOf("panel7_mc.blackbox"), 5);
  EXPECT_EQ(s.w.level->number("cut2"), 0);
  EXPECT_TRUE(s.w.level->strays.empty());
}

TEST(SafeDial, ChainCompletedBeforeTheCluesCountsAtTheFirstReleaseAfterThemAndResetClears) {
  Safe s;
  s.w.clip("panel7_mc.blackbox")->gotoAndStop(5);
  Drag d{s.w, "panel7_mc.blackbox.blackpuz2"};
  d.sweep(-90, s.r13);
  EXPECT_EQ(s.w.level->number("cut2"), 0);
  EXPECT_EQ(d.count(), 13);
  s.revealClues({5, 3});
  // Pressing and releasing without a sweep is enough: the chain is already complete, and the
  // release counts it now that the clues are there.
  d.grab();
  s.w.release(d.at(s.r13));
  EXPECT_EQ(s.w.level->number("cut2"), 1);
  EXPECT_EQ(s.text(2), "1");
  // The second entry, 3, is this dial's target, so a count of 1 does not arm it.
  EXPECT_FALSE(std::dynamic_pointer_cast<SafeDial>(s.w.at("panel7_mc.blackbox.blackpuz2"))->armed());
  s.w.tap("panel7_mc.blackbox.blackpuz2.bigc");
  s.w.wait(SafeDial::kSolveMs);
  EXPECT_FALSE(s.w.level->flag("openblack2"));
  s.w.tap("panel7_mc.blackbox.blackpuz2.reset_but");
  EXPECT_EQ(s.w.level->number("cut2"), 0);
  EXPECT_EQ(s.text(2), "");
}

// A dial whose entry the list does not hold (the list short of a clue) matches no count: its
// knob is never armed and the dial never opens, however many turns it counts.
TEST(SafeDial, ATargetEntryPastTheListsEndMatchesNoCount) {
  Safe s;
  s.revealClues({1, 1, 1});
  s.w.clip("panel7_mc.blackbox")->gotoAndStop(7);
  Drag d{s.w, "panel7_mc.blackbox.blackpuz4"};
  d.sweep(-90, s.r13);
  // Each pass is a full turn ending at r13 again, which takes the count from 1 to 3.
  for (int turn = 2; turn <= 3; ++turn) d.sweep(s.r13, 270 + s.r13 + 90);
  EXPECT_EQ(s.w.level->number("cut4"), 3);
  EXPECT_FALSE(std::dynamic_pointer_cast<SafeDial>(s.w.at("panel7_mc.blackbox.blackpuz4"))->armed());
  s.w.tap("panel7_mc.blackbox.blackpuz4.bigc");
  s.w.wait(SafeDial::kSolveMs + 100);
  EXPECT_FALSE(s.w.level->flag("openblack4"));
  EXPECT_EQ(s.w.frameOf("panel7_mc.blackbox"), 7);
}

}  // namespace
