// The two-needle clock dials of level 3, played through real press, move and release: each
// needle's count follows its own last release, a solve needs both, and a solved dial fixes
// its needles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "puzzle_world.h"
#include "puzzles/clock_mark_dial.h"

using namespace velmora;
using velmora::test::PuzzleWorld;

namespace {

struct TwoNeedleCase {
  const char* dial;
  const char* host;  // the view the dial stands in
  const char* gate;
  const char* solved;
  const char* jump;
  bool consumes;              // calls freefun3
  double bigMark, smallMark;  // where the marks lie, degrees about the dial's origin
  double bigOffset, smallOffset;
};

void PrintTo(const TwoNeedleCase& c, std::ostream* os) { *os << c.dial; }

const TwoNeedleCase kDials[] = {
    {"cyclock", "s21", "ph2", "opencyclock", "s20", true, 30, 200, 95, 10},
    {"trallyclk", "s15", "ph16", "opentrally", "s22", false, 120, -45, 100, 0},
};

// A dial under the pointer: needle 0 is the big one, 1 the small one.
struct Clock {
  PuzzleWorld w{{"dialparts", "clockdials"}, "level3"};
  TwoNeedleCase c;

  explicit Clock(const TwoNeedleCase& which) : c(which) { w.go(c.host); }
  std::shared_ptr<ClockMarkDial> dial() const {
    return std::dynamic_pointer_cast<ClockMarkDial>(w.at(c.dial));
  }
  std::string needle(size_t i) const {
    return std::string(c.dial) + (i == 0 ? ".bigneedle" : ".smallneedle");
  }
  Point at(double deg, double radius) const {
    Point o = w.at(c.dial)->localToGlobal({0, 0});
    double r = deg * std::numbers::pi / 180.0;
    return {o.x + radius * std::cos(r), o.y + radius * std::sin(r)};
  }
  // Grabs needle i where it is drawn, drags it round to `deg` and lets go there.
  void drag(size_t i, double deg) {
    double radius = i == 0 ? 100 : 55;
    w.press(w.at(needle(i))->stageBounds().centre());
    for (double step : {0.5, 0.8, 1.0}) w.move(at(deg * step, radius));
    w.release(at(deg, radius));
  }
  void onMark(size_t i) { drag(i, i == 0 ? c.bigMark : c.smallMark); }
  void offMark(size_t i) { drag(i, (i == 0 ? c.bigMark : c.smallMark) + 90); }
  double rotation(size_t i) const { return w.at(needle(i))->rotation(); }
  void setGate() { w.level->setField(c.gate, true); }
  bool solved() const { return w.level->flag(c.solved); }
};

class TwoNeedleDial : public testing::TestWithParam<TwoNeedleCase> {};

TEST_P(TwoNeedleDial, BothNeedlesOnTheirMarksSolveOnceAndFixTheNeedles) {
  Clock k(GetParam());
  k.setGate();
  k.onMark(0);
  EXPECT_TRUE(k.dial()->needleOn(0));
  // The pointer's angle plus the offset: the tip is drawn where the pointer is.
  EXPECT_DOUBLE_EQ(k.rotation(0), std::remainder(k.c.bigMark + k.c.bigOffset, 360.0));
  k.w.wait(ClockMarkRow{}.solveDelay + 50);
  EXPECT_FALSE(k.solved()) << "one needle alone";
  k.onMark(1);
  EXPECT_DOUBLE_EQ(k.rotation(1), std::remainder(k.c.smallMark + k.c.smallOffset, 360.0));
  k.w.wait(150);
  EXPECT_FALSE(k.solved()) << "before the solve delay";
  k.w.wait(100);
  EXPECT_TRUE(k.solved());
  EXPECT_EQ(k.w.level->currentLabel(), k.c.jump);
  EXPECT_EQ(k.w.level->consumed["freefun3"], k.c.consumes ? 1 : 0);
  // Fixed: neither needle follows a drag any more.
  ASSERT_TRUE(k.dial()) << "the dial stands in the view it jumps to";
  double before = k.rotation(0);
  k.offMark(0);
  EXPECT_EQ(k.rotation(0), before);
  EXPECT_FALSE(k.dial()->dragging());
  EXPECT_TRUE(k.w.level->strays.empty());
}

TEST_P(TwoNeedleDial, ANeedleDraggedOffItsMarkMustBeSetAgain) {
  Clock k(GetParam());
  k.setGate();
  k.onMark(0);
  k.offMark(0);
  EXPECT_FALSE(k.dial()->needleOn(0));
  k.onMark(1);
  k.w.wait(300);
  EXPECT_FALSE(k.solved());
  k.onMark(0);
  k.w.wait(300);
  EXPECT_TRUE(k.solved());
}

TEST_P(TwoNeedleDial, ReleasesBeforeTheGateCountForNothing) {
  Clock k(GetParam());
  k.onMark(0);
  k.onMark(1);
  EXPECT_FALSE(k.dial()->needleOn(0));
  EXPECT_FALSE(k.dial()->needleOn(1));
  k.w.wait(300);
  EXPECT_FALSE(k.solved());
  k.setGate();
  k.onMark(1);
  k.w.wait(300);
  EXPECT_FALSE(k.solved()) << "the big needle still has to be set again";
  k.onMark(0);
  k.w.wait(300);
  EXPECT_TRUE(k.solved());
}

INSTANTIATE_TEST_SUITE_P(Level3, TwoNeedleDial, testing::ValuesIn(kDials),
                         [](const testing::TestParamInfo<TwoNeedleCase>& p) { return p.param.dial; });

}  // namespace
