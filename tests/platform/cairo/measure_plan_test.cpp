#include "platform/cairo/measure_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace velmora;

namespace {

const FontStyle kFirst{16, false}, kBody{20, false}, kTitle{24, false}, kBig{30, false}, kBold{36, true};

std::vector<FontStyle> texts(std::initializer_list<std::pair<FontStyle, int>> counts) {
  std::vector<FontStyle> out;
  for (const auto& [style, n] : counts) out.insert(out.end(), static_cast<size_t>(n), style);
  return out;
}

// What every plan must hold, whatever the loads: each text measured once, by a painter that has
// its size set up once the plan is carried out, and no size set up twice.
void expectSound(const std::vector<std::set<FontStyle>>& before,
                 const std::vector<std::set<FontStyle>>& after, const std::vector<MeasureShare>& plan,
                 const std::vector<FontStyle>& styles) {
  ASSERT_EQ(plan.size(), before.size());
  std::vector<int> measured(styles.size(), 0);
  std::map<FontStyle, int> setUps;
  for (size_t k = 0; k < plan.size(); ++k) {
    for (const FontStyle& s : plan[k].setUp) {
      ++setUps[s];
      EXPECT_EQ(before[k].count(s), 0u) << "set up again where it was";
      EXPECT_EQ(after[k].count(s), 1u);
    }
    for (size_t i : plan[k].texts) {
      ASSERT_LT(i, styles.size());
      ++measured[i];
      EXPECT_EQ(after[k].count(styles[i]), 1u) << "text " << i << " measured without its size";
    }
  }
  for (int n : measured) EXPECT_EQ(n, 1);
  for (const auto& [s, n] : setUps) EXPECT_EQ(n, 1) << s.first;
}

size_t load(const MeasureShare& m) { return m.setUp.size() * 10 + m.texts.size(); }

}  // namespace

TEST(MeasurePlan, FirstPictureSpreadsNewSizesAndSharesTheSizeEveryPainterHas) {
  std::vector<std::set<FontStyle>> ready(4, {kFirst});
  const auto before = ready;
  const auto styles = texts({{kBody, 10}, {kFirst, 12}, {kTitle, 5}, {kBig, 1}, {kBold, 2}});
  const auto plan = planMeasuring(ready, styles, {});
  expectSound(before, ready, plan, styles);
  // Four new sizes on four painters would leave the 16s to whichever has least; a fixed share
  // would have put all twelve on one.
  size_t most = 0, least = 1000;
  for (const auto& m : plan) most = std::max(most, load(m)), least = std::min(least, load(m));
  EXPECT_LE(most - least, 10u);
  for (const auto& m : plan) EXPECT_LE(m.setUp.size(), 2u);
}

TEST(MeasurePlan, ASizeSetUpStaysWithItsPainter) {
  std::vector<std::set<FontStyle>> ready{{kFirst}, {kFirst, kBody}, {kFirst}, {kFirst}};
  const auto before = ready;
  const auto styles = texts({{kBody, 30}});
  const auto plan = planMeasuring(ready, styles, {});
  expectSound(before, ready, plan, styles);
  EXPECT_EQ(plan[1].texts.size(), 30u);
  for (const auto& m : plan) EXPECT_TRUE(m.setUp.empty());
}

TEST(MeasurePlan, SizesOutOfSightAreSetUpOnceAndKnownOnesNotAgain) {
  std::vector<std::set<FontStyle>> ready{{kFirst}, {kFirst, kTitle}};
  const auto before = ready;
  const auto plan = planMeasuring(ready, {}, {kTitle, kBig, kFirst});
  expectSound(before, ready, plan, {});
  size_t setUps = 0;
  for (const auto& m : plan) setUps += m.setUp.size();
  EXPECT_EQ(setUps, 1u);
  EXPECT_TRUE(ready[0].count(kBig) || ready[1].count(kBig));

  // Planning the same again finds nothing left to do.
  const auto again = planMeasuring(ready, {}, {kTitle, kBig, kFirst});
  for (const auto& m : again) EXPECT_TRUE(m.setUp.empty() && m.texts.empty());
}
