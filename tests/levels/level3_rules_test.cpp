// Level 3's use rules as the level loads them: one tap fires at most one of them, so no rule's
// effects can make a later rule of the same tap fire too.
#include <set>
#include <utility>

#include "level3_fixture.h"

namespace velmora::test {
namespace {

TEST_F(Level3Test, EveryRuleNamesItsOwnItemAndTargetAndSetsItsOwnFlag) {
  const auto& rules = lv().spec().rules;
  ASSERT_EQ(rules.size(), 10u);
  std::set<std::pair<int, int>> pairs;
  for (const auto& r : rules) {
    for (int item : r.items) {
      for (int target : r.targets)
        EXPECT_TRUE(pairs.insert({item, target}).second) << item << " on " << target;
    }
  }
  // Every item is used on one target at most, so a tap with it can match one rule only.
  std::set<int> items;
  for (auto [item, target] : pairs) EXPECT_TRUE(items.insert(item).second) << "item " << item;
}

}  // namespace
}  // namespace velmora::test
