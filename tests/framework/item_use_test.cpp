/*
 * Plays out the use of an item: a tap on an icon selects it, and a tap on a target then tries that
 * item and target against the level's rules. The tests read the result from flags, clip frames,
 * the glow and the bar. An attempt ends the selection whether or not a rule fires, so the icon is
 * tapped anew before another try. Items have to be taken, and the target's room opened with go,
 * before the taps.
 */
#include "level_fixture.h"

namespace velmora::test {

using ItemUse = LevelTest;

TEST_F(ItemUse, SelectingMovesTheGlowWithTheIconAndItsSlot) {
  takeAll({1, 2});
  tapObject(*lv().icon(1));
  EXPECT_TRUE(lv().icon(1)->glow());
  EXPECT_TRUE(lv().slot(1)->glow());
  tapObject(*lv().icon(2));
  EXPECT_FALSE(lv().icon(1)->glow());
  EXPECT_FALSE(lv().slot(1)->glow());
  EXPECT_TRUE(lv().icon(2)->glow());
  EXPECT_TRUE(lv().slot(2)->glow());
  EXPECT_EQ(lv().field("dummy"), std::optional<Value>(std::string("obj2")));
  EXPECT_EQ(lv().icon(2)->glow()->colour, 0xFFFFFFu);
}

TEST_F(ItemUse, TargetWithoutSelectionOnlyRecordsItsNumber) {
  go("s1");
  tap("hitobj1");
  EXPECT_EQ(num("str1"), 1);
  EXPECT_FALSE(flag("use1"));
}

TEST_F(ItemUse, RuleFiresItsEffectsInOrderAndConsumes) {
  takeAll({2, 1, 3});
  go("s1");
  tapObject(*lv().icon(1));
  tap("hitobj1");
  EXPECT_TRUE(flag("use1"));
  EXPECT_TRUE(flag("fix"));
  EXPECT_TRUE(at("stop_mc")->visible());
  EXPECT_EQ(clip("prop")->currentFrame(), 2);
  EXPECT_FALSE(at("hitobj1")->visible());
  // Item 1 sat in slot 2 between the others, so its removal also shows the bar closing the gap.
  EXPECT_EQ(bar(), (std::vector<int>{2, 3}));
  EXPECT_FALSE(lv().selected());
  EXPECT_FALSE(lv().icon(2)->glow());
  wait(600);  // two stepped frames of 300 ms; the last hides the blocker
  EXPECT_EQ(clip("prop")->currentFrame(), 4);
  EXPECT_FALSE(at("stop_mc")->visible());
  EXPECT_TRUE(flag("ph1"));
}

TEST_F(ItemUse, WrongPairOnlyDropsTheSelection) {
  takeAll({2});
  go("s1");
  tapObject(*lv().icon(2));
  tap("hitobj1");
  EXPECT_FALSE(flag("use1"));
  EXPECT_FALSE(lv().selected());
  EXPECT_FALSE(lv().icon(2)->glow());
  EXPECT_EQ(bar(), std::vector<int>{2});
}

TEST_F(ItemUse, RetainedItemComesBackAndCanBeUsedAgain) {
  takeAll({3, 4});
  go("s2");
  tapObject(*lv().icon(3));
  tap("hitobj2");
  EXPECT_FALSE(lv().icon(3)->visible());
  // Retaining hides only the icon; the slot still holds item 3, so the bar lists it throughout.
  EXPECT_EQ(bar(), (std::vector<int>{3, 4}));
  wait(300);
  EXPECT_TRUE(lv().icon(3)->visible());
  // Back to frame 1, so that reaching frame 2 again proves the rule fired a second time.
  clip("retainer")->gotoAndStop(1);
  tapObject(*lv().icon(3));
  tap("hitobj2");
  EXPECT_EQ(clip("retainer")->currentFrame(), 2);
  EXPECT_TRUE(flag("use2"));
}

TEST_F(ItemUse, GuardsAndSeveralItemsAndTargets) {
  takeAll({4, 9, 10});
  go("s2");
  tapObject(*lv().icon(9));
  tap("hitobj5");
  EXPECT_FALSE(flag("use4")) << "cnt is 0";
  // The guard refuses at 0 and passes at 1; the rule itself then raises cnt to 2.
  lv().setNumber("cnt", 1);
  tapObject(*lv().icon(9));
  tap("hitobj5");
  EXPECT_TRUE(flag("use4"));
  EXPECT_EQ(num("cnt"), 2);
  EXPECT_EQ(bar(), (std::vector<int>{4, 9, 10})) << "kept";
  EXPECT_EQ(shell->calls.back(), "interAdFun");
  EXPECT_FALSE(lv().selected());
  // Item 10 on target 4 needs its icon on frame 2; item 4 on target 4 fires rule 4 alone.
  tapObject(*lv().icon(10));
  tap("hitobj4");
  EXPECT_FALSE(flag("use6"));
  std::dynamic_pointer_cast<Clip>(lv().icon(10))->gotoAndStop(2);
  tapObject(*lv().icon(10));
  tap("hitobj4");
  EXPECT_TRUE(flag("use6"));
  EXPECT_EQ(bar(), (std::vector<int>{4, 9}));
}

TEST_F(ItemUse, StagefixRestoresTheIconAlphaUntilARuleHasFired) {
  takeAll({2, 1});
  go("s1");
  lv().icon(2)->setAlpha(0.3);
  tapObject(*lv().icon(2));
  tap("hitobj1");
  EXPECT_EQ(lv().icon(2)->alpha(), 1.0);
  tapObject(*lv().icon(1));
  tap("hitobj1");  // fires: fix is set from now on
  // The rule that fired has hidden hitobj1, so the next wrong pair needs a target in another room.
  go("s2");
  lv().icon(2)->setAlpha(0.3);
  tapObject(*lv().icon(2));
  tap("hitobj5");
  EXPECT_DOUBLE_EQ(lv().icon(2)->alpha(), 0.3);
}

// Step 1 consumes items 4 and 10 once opencode is set, and step 2 consumes item 11. Refused, step
// 1 must leave its latch fr1 clear, or it could not run later.
TEST_F(ItemUse, ConsumingStepNeedsItsFlagAndRunsOnce) {
  takeAll({4, 10, 11, 1});
  lv().freefun(1);
  EXPECT_FALSE(flag("fr1"));
  EXPECT_EQ(bar().size(), 4u);
  lv().setFlag("opencode", true);
  lv().freefun(1);
  EXPECT_TRUE(flag("fr1"));
  EXPECT_EQ(bar(), (std::vector<int>{11, 1}));
  lv().freefun(2);  // guarded by its latch alone
  EXPECT_EQ(bar(), std::vector<int>{1});
  lv().freefun(2);
  lv().freefun(1);
  EXPECT_EQ(bar(), std::vector<int>{1});
}

// The tap lands where the icon is, but the visible blocker lies above it and receives the tap
// instead.
TEST_F(ItemUse, BlockerOnTopTakesTheTap) {
  takeAll({1, 2});
  go("s1");
  at("stop_mc")->setVisible(true);
  tapObject(*lv().icon(1));
  EXPECT_FALSE(lv().selected());
}

}  // namespace velmora::test
