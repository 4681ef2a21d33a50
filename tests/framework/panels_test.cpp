/*
 * Tests how inventory icons open panels and how close buttons put them away, by tapping the test
 * level and moving its clock with wait(). Each test takes items, taps an icon, then checks flags,
 * positions or the item bar. panel1_mc and panel2_mc share the flag panelvar1, and while one is
 * open a tap on the other's icon only selects it. They close differently: panel1_mc clears the
 * flag when its shrink is over, panel2_mc as soon as its close button is clicked.
 */
#include "level_fixture.h"

namespace velmora::test {

using Panels = LevelTest;

namespace {

void click(LevelTest& t, DisplayObject& o) { t.tapObject(o); }

}  // namespace

TEST_F(Panels, OpeningGrowsThePanelAndLeavesNothingSelected) {
  takeAll({5, 2});
  tapObject(*lv().icon(5));
  auto panel = at("panel1_mc");
  EXPECT_TRUE(flag("panelvar1"));
  EXPECT_FALSE(lv().selected());
  EXPECT_FALSE(lv().icon(5)->visible());
  EXPECT_TRUE(lv().icon(5)->glow()) << "the glow stays while the panel is open";
  EXPECT_TRUE(shell->child("ophide")->visible());
  EXPECT_TRUE(at("panel_stop")->visible());
  EXPECT_DOUBLE_EQ(panel->x(), 549.9);
  wait(1000);
  EXPECT_NEAR(panel->scaleX(), 0.935, 1e-9);
  // The same tap sets use3 once icon 2 is selected, as a later test shows, so a clear flag here
  // proves that opening left no item armed.
  tap("panel1_mc.drawer.hitobj3");
  EXPECT_FALSE(flag("use3")) << "nothing is selected right after opening";
}

TEST_F(Panels, CloseShowsTheIconAgainAfterTheShrink) {
  takeAll({5});
  tapObject(*lv().icon(5));
  wait(1000);
  click(*this, *at("panel1_mc.close1"));
  EXPECT_FALSE(shell->child("ophide")->visible());
  EXPECT_TRUE(flag("panelvar1")) << "open until the shrink ends";
  wait(500);
  EXPECT_FALSE(flag("panelvar1"));
  EXPECT_TRUE(lv().icon(5)->visible());
  EXPECT_FALSE(lv().icon(5)->glow());
  EXPECT_FALSE(at("panel_stop")->visible());
  EXPECT_DOUBLE_EQ(at("panel1_mc")->y(), 1500);
  EXPECT_EQ(bar(), std::vector<int>{5});
}

TEST_F(Panels, UseInsideThePanelThenTakingItsContentConsumesTheItemOnce) {
  takeAll({5, 2, 1});
  // Two full rounds come first: a close listener added at each opening would pile up, and the
  // count at the end would be 3, not 1.
  for (int round = 0; round < 2; ++round) {
    tapObject(*lv().icon(5));
    wait(1000);
    click(*this, *at("panel1_mc.close1"));
    wait(500);
  }
  tapObject(*lv().icon(5));
  wait(1000);
  tapObject(*lv().icon(2));  // a panel is open: only selected
  tap("panel1_mc.drawer.hitobj3");
  EXPECT_TRUE(flag("use3"));
  tap("panel1_mc.drawer.object19");
  EXPECT_TRUE(flag("n19"));
  click(*this, *at("panel1_mc.close1"));
  wait(500);
  EXPECT_EQ(std::dynamic_pointer_cast<Clip>(lv().icon(5))->currentFrame(), 4);
  EXPECT_TRUE(flag("a5"));
  EXPECT_FALSE(lv().icon(5)->visible());
  // From 5, 2, 1 the used item 2 and the emptied item 5 are gone, and 19 from the drawer joins at
  // the end.
  EXPECT_EQ(bar(), (std::vector<int>{1, 19}));
  EXPECT_EQ(at("panel1_mc.close1")->listenerCount(EventType::Click), 1u) << "one close step per click";
}

// The close rule's showIcon finds the item consumed while the panel was open: no ghost icon.
TEST_F(Panels, CloseRuleShowsNoIconOfAnItemConsumedWhileItsPanelWasOpen) {
  takeAll({5, 2});
  tapObject(*lv().icon(5));
  wait(1000);
  lv().consume(5);
  click(*this, *at("panel1_mc.close1"));
  wait(500);
  EXPECT_FALSE(lv().icon(5)->visible());
  EXPECT_EQ(bar(), std::vector<int>{2});
}

TEST_F(Panels, CloseDuringTheOpeningTweenTakesOverAndRunsTheStepsOnce) {
  takeAll({5});
  tapObject(*lv().icon(5));
  wait(300);
  double mid = at("panel1_mc")->scaleX();
  ASSERT_GT(mid, 0);
  ASSERT_LT(mid, 0.935);
  click(*this, *at("panel1_mc.close1"));
  wait(100);
  EXPECT_LT(at("panel1_mc")->scaleX(), mid);
  wait(400);
  EXPECT_DOUBLE_EQ(at("panel1_mc")->scaleX(), 0);
  EXPECT_FALSE(flag("panelvar1"));
  // A further second outlasts what was left of the opening, so a tween merely overlapped by the
  // shrink would have brought the scale back to 0.935.
  wait(1000);
  EXPECT_DOUBLE_EQ(at("panel1_mc")->scaleX(), 0) << "the opening tween never comes back";
  EXPECT_DOUBLE_EQ(at("panel1_mc")->y(), 1500);
}

TEST_F(Panels, SecondPanelItemOnlySelectsWhileOneIsOpen) {
  takeAll({5, 8});
  tapObject(*lv().icon(5));
  tapObject(*lv().icon(8));
  EXPECT_EQ(lv().field("dummy"), std::optional<Value>(std::string("obj8")));
  EXPECT_TRUE(lv().icon(8)->visible());
  EXPECT_DOUBLE_EQ(at("panel2_mc")->x(), -724.35);
}

TEST_F(Panels, SlidingPanelRunsItsCloseRuleAtOnceAndHonoursItsViewCondition) {
  takeAll({8});
  go("s2");
  go("s4");
  tapObject(*lv().icon(8));
  EXPECT_FALSE(flag("panelvar1")) << "not on s4";
  EXPECT_TRUE(lv().selected());
  go("bg1");
  tapObject(*lv().icon(8));
  EXPECT_TRUE(flag("panelvar1"));
  wait(500);
  EXPECT_NEAR(at("panel2_mc")->x(), 555.65, 1e-9);
  // Moves the dial off frame 1 so that the close rule's reset shows, and shows before any time
  // passes.
  clip("panel2_mc.dial")->gotoAndStop(3);
  click(*this, *at("panel2_mc.close2"));
  EXPECT_FALSE(flag("panelvar1"));
  EXPECT_EQ(clip("panel2_mc.dial")->currentFrame(), 1);
  EXPECT_TRUE(lv().icon(8)->visible());
  wait(500);
  EXPECT_NEAR(at("panel2_mc")->x(), -724.35, 1e-9);
}

}  // namespace velmora::test
