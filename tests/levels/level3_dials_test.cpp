// Level 3's dials as shipped: a person can aim each hand at one mark at a time, and the marks
// the answers name are where the clue art says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level3_fixture.h"

namespace velmora::test {
namespace {

class Level3Dials : public Level3Test {
 public:
  // The pointer angles (whole degrees) at which a hand aimed there touches `mark`.
  std::vector<int> anglesTouching(const std::string& dial, const std::string& hand, const std::string& tip,
                                  double offset, const std::string& mark) {
    auto d = at(dial);
    auto needle = d->child(hand);
    std::vector<int> angles;
    for (int deg = -180; deg < 180; ++deg) {
      needle->setRotation(deg + offset);
      if (needle->child(tip)->hitTestObject(*d->child(mark))) angles.push_back(deg);
    }
    return angles;
  }
  // Whether the hand touches `mark` aimed at `hour`, and nowhere more than 20 degrees from it.
  ::testing::AssertionResult onlyAround(const std::string& dial, const std::string& hand,
                                        const std::string& tip, double offset, const std::string& mark,
                                        int hour) {
    int aim = -90 + 30 * hour;
    auto angles = anglesTouching(dial, hand, tip, offset, mark);
    bool hit = false;
    for (int a : angles) {
      int off = std::abs(((a - aim) % 360 + 540) % 360 - 180);
      if (off > 20)
        return ::testing::AssertionFailure() << hand << " touches " << mark << " at " << a << " degrees";
      hit = hit || off == 0;
    }
    if (!hit) return ::testing::AssertionFailure() << hand << " aimed at " << hour << " misses " << mark;
    return ::testing::AssertionSuccess();
  }
};

struct ClockCase {
  const char* view;
  const char* dial;
  double longOffset, shortOffset;
  int longHour, shortHour;  // what the clue art tells
};

TEST_F(Level3Dials, EachClockHandTouchesItsMarkOnlyAtTheHourTheClueTells) {
  const ClockCase clocks[] = {{"s21", "cyclock", 95, 10, 9, 4}, {"s15", "trallyclk", 100, 0, 1, 8}};
  for (const auto& c : clocks) {
    go(c.view);
    ASSERT_TRUE(at(c.dial)) << c.dial;
    EXPECT_TRUE(onlyAround(c.dial, "bigneedle", "hit", c.longOffset, "hit1", c.longHour)) << c.dial;
    EXPECT_TRUE(onlyAround(c.dial, "smallneedle", "hits", c.shortOffset, "hit2", c.shortHour)) << c.dial;
    // Neither hand reaches the other's ring.
    EXPECT_TRUE(anglesTouching(c.dial, "bigneedle", "hit", c.longOffset, "hit2").empty()) << c.dial;
    EXPECT_TRUE(anglesTouching(c.dial, "smallneedle", "hits", c.shortOffset, "hit1").empty()) << c.dial;
  }
}

// Every crank angle touches at most one of a wheel's seven markers, and each marker at some angle.
TEST_F(Level3Dials, WheelsLetAPersonSweepOneMarkerAtATime) {
  go("s11");
  for (const char* name : {"rotatec1", "rotatec2"}) {
    auto dial = at(name);
    ASSERT_TRUE(dial) << name;
    auto needle = dial->child("bigneedle");
    auto hit = needle->child("hit");
    std::vector<int> seen(8, 0);
    for (int deg = -180; deg < 180; ++deg) {
      needle->setRotation(deg + 95);
      int touched = 0;
      for (int m = 1; m <= 7; ++m) {
        if (hit->hitTestObject(*dial->child("r" + std::to_string(m))))
          ++touched, ++seen[static_cast<size_t>(m)];
      }
      EXPECT_LE(touched, 1) << name << " at " << deg << " degrees";
    }
    for (int m = 1; m <= 7; ++m) EXPECT_GT(seen[static_cast<size_t>(m)], 0) << name << " r" << m;
  }
}

}  // namespace
}  // namespace velmora::test
