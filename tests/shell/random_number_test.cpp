// The dealing utility: whole ranges, the empty range, and the rounding draw's uneven odds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "nature/random_number.h"

namespace velmora {
namespace {

// Checks generateRandom, which deals the whole numbers of an inclusive range in random order, from
// two sides. A seeded Random serves the checks on whole deals and on frequencies, and keeps them
// repeatable. A scripted draw function serves the exact cases: each draw picks an index in the
// pool of numbers left, and the picked number leaves the pool.
TEST(RandomNumber, SingleAndEmptyRanges) {
  Random random(7);
  EXPECT_EQ(randomNumber::generateRandom(5, 5, random), std::vector<int>{5});
  EXPECT_TRUE(randomNumber::generateRandom(3, 2, random).empty());
}

TEST(RandomNumber, EveryDealOfSixteenHoldsEachOnce) {
  Random random(42);
  std::vector<int> sorted(16);
  std::iota(sorted.begin(), sorted.end(), 1);
  for (int i = 0; i < 500; ++i) {
    auto deal = randomNumber::generateRandom(1, 16, random);
    // Order is random, so the deal is sorted first; a repeated or missing number then shows as a
    // difference from 1 to 16.
    std::sort(deal.begin(), deal.end());
    ASSERT_EQ(deal, sorted) << "deal " << i;
  }
}

// The index is round(r * (n - 1)) with halves up: exact draws pin each boundary.
struct DrawCase {
  const char* name;
  int a, b;
  std::vector<double> draws;
  std::vector<int> expected;
};

class RandomNumberDraws : public testing::TestWithParam<DrawCase> {};

TEST_P(RandomNumberDraws, TakesTheRoundedIndex) {
  const DrawCase& c = GetParam();
  size_t next = 0;
  // at() throws if the dealer asks for more draws than the case lists, so the cases also limit how
  // many draws a deal may take.
  auto draw = [&] { return c.draws.at(next++); };
  EXPECT_EQ(randomNumber::generateRandom(c.a, c.b, draw), c.expected);
}

// With three numbers, 0.25 * 2 is 0.5 and rounds up to index 1, so 2 comes first; 0.2499 * 2 is
// 0.4998 and gives index 0. In nearOneTakesLast the second 0.9999 is scaled by 1, because two
// numbers are left, and takes 2.
INSTANTIATE_TEST_SUITE_P(Cases, RandomNumberDraws,
                         testing::Values(DrawCase{"belowHalfTakesFirst", 1, 2, {0.2499, 0.0}, {1, 2}},
                                         DrawCase{"halfRoundsUp", 1, 2, {0.5, 0.0}, {2, 1}},
                                         DrawCase{"justBelowHalf", 1, 3, {0.2499, 0.0, 0.0}, {1, 2, 3}},
                                         DrawCase{
                                             "quarterRoundsUpToMiddle", 1, 3, {0.25, 0.0, 0.0}, {2, 1, 3}},
                                         DrawCase{"nearOneTakesLast", 1, 3, {0.9999, 0.9999, 0.0}, {3, 2, 1}},
                                         DrawCase{"poolShrinks", 4, 7, {0.0, 0.0, 0.0, 0.0}, {4, 5, 6, 7}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RandomNumber, EndsAreDrawnHalfAsOftenAsInnerEntries) {
  Random random(2024);
  // At this many deals the standard deviation of a one-half share is 0.0025, so the tolerance of
  // 0.015 is six of them wide.
  constexpr int kDeals = 40000;
  std::map<int, int> firstOfTwo, firstOfThree;
  for (int i = 0; i < kDeals; ++i) {
    ++firstOfTwo[randomNumber::generateRandom(1, 2, random).front()];
    ++firstOfThree[randomNumber::generateRandom(1, 3, random).front()];
  }
  // (1, 2): one half each; (1, 3): 2 in one half, 1 and 3 in a quarter each.
  EXPECT_NEAR(firstOfTwo[1] / double(kDeals), 0.5, 0.015);
  EXPECT_NEAR(firstOfThree[2] / double(kDeals), 0.5, 0.015);
  EXPECT_NEAR(firstOfThree[1] / double(kDeals), 0.25, 0.015);
  EXPECT_NEAR(firstOfThree[3] / double(kDeals), 0.25, 0.015);
}

}  // namespace
}  // namespace velmora
