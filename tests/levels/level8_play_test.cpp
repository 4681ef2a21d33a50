// Level 8 from its shipped library: the use rules, the sliding panels and their close rules, the
// gated lamp lock, and that item 4 never enters play.
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_shell.h"
#include "framework/framework_registry.h"
#include "framework/level_scene.h"
#include "level_harness.h"
#include "platform/content_loader.h"
#include "puzzles/register.h"

namespace velmora::test {

namespace {

class Level8Test : public LevelHarness {
 public:
  void SetUp() override {
    addPuzzleKinds(registry);
    registry.registerVocabulary(vocabulary);
    auto libs =
        loadLibraries(rt.content(), {std::filesystem::path(VELMORA_ASSETS) / "level8.json"}, vocabulary);
    registry.installClasses(rt.content(), libs);
    show("level8");
    rt.advanceFrames(1);  // frame 1 plays on into the room
    wait(0);
  }

  void zoomInto(int place) {
    tap("hit" + std::to_string(place));
    wait(1000);
  }
  bool holds(int item) {
    auto i = lv().icon(item);
    return i && i->visible() && lv().slot(static_cast<int>(i->number("refid")))->number("objId") == item;
  }
  bool panelShown(int k) { return at("panel" + std::to_string(k) + "_mc")->x() == 555.65; }
  void openPanel(int item) {
    select(item);
    wait(500);
  }
  void closePanel(int k) {
    tap("panel" + std::to_string(k) + "_mc.close" + std::to_string(k));
    wait(500);
  }
};

TEST_F(Level8Test, AnItemOnATargetWithoutItsRuleOnlyDropsTheSelection) {
  give(2);
  zoomInto(8);
  select(2);
  EXPECT_EQ(lv().selected(), lv().icon(2));
  tap("baseImage.hitobj2");
  EXPECT_FALSE(flag("use2"));
  EXPECT_EQ(lv().selected(), nullptr);
  EXPECT_FALSE(lv().icon(2)->glow());
  EXPECT_TRUE(holds(2));
}

TEST_F(Level8Test, PanelItemsOpenTheirPanelOnlyWhileNoneIsOpen) {
  const int items[] = {1, 3, 5, 10, 12};
  for (int item : items) give(item);
  for (int k = 1; k <= 5; ++k) {
    openPanel(items[k - 1]);
    EXPECT_TRUE(panelShown(k)) << "item " << items[k - 1];
    EXPECT_TRUE(at("panel_stop")->visible());
    closePanel(k);
    EXPECT_FALSE(panelShown(k));
  }
  openPanel(1);
  select(3);  // another panel open: it only selects
  EXPECT_EQ(lv().selected(), lv().icon(3));
  EXPECT_FALSE(panelShown(2));
}

TEST_F(Level8Test, CaseIconShowsWhatItsSwitchAndLockDidUntilTheBatteryIsTakenThenGoesOnce) {
  give(5);
  openPanel(5);
  tap("panel3_mc.obj5.bxht");
  EXPECT_TRUE(flag("ttw"));
  closePanel(3);
  EXPECT_TRUE(holds(5));
  EXPECT_EQ(frameOf("inventory.obj5"), 1);
  // The lamps count once the hatch is open: blue, red, green.
  lv().setFlag("use2", true);
  openPanel(5);
  wait(300);
  for (int k : {1, 1, 3}) tap("panel3_mc.obj5.numPzl1_lvl6.s" + std::to_string(k));
  wait(300);
  EXPECT_TRUE(flag("vvg"));
  closePanel(3);
  EXPECT_EQ(frameOf("inventory.obj5"), 2);
  EXPECT_TRUE(holds(5));
  openPanel(5);
  tap("panel3_mc.obj5.object6");
  closePanel(3);
  EXPECT_TRUE(flag("a3"));
  EXPECT_FALSE(lv().icon(5)->visible());
  EXPECT_TRUE(holds(6));
  EXPECT_EQ(lv().slot(1)->number("objId"), 6);  // the bar closed up once
}

TEST_F(Level8Test, LampsOnTheirAnswerBeforeTheHatchOpensSolveOnlyAtTheNextPressAfter) {
  give(5);
  openPanel(5);
  tap("panel3_mc.obj5.bxht");
  wait(300);
  for (int k : {1, 1, 3}) tap("panel3_mc.obj5.numPzl1_lvl6.s" + std::to_string(k));
  wait(400);
  EXPECT_FALSE(flag("vvg"));
  lv().setFlag("use2", true);
  // Three presses on lamp 2 go once round and leave every lamp on its answer again.
  for (int i = 0; i < 3; ++i) tap("panel3_mc.obj5.numPzl1_lvl6.s2");
  wait(400);
  EXPECT_TRUE(flag("vvg"));
  EXPECT_EQ(frameOf("panel3_mc.obj5"), 2);
}

TEST_F(Level8Test, SwitchesSetTheirFlagsAndPanelsShowTheirNextFrameWhenOpenedAgain) {
  give(1);
  give(12);
  openPanel(1);
  tap("panel1_mc.tch");
  closePanel(1);
  EXPECT_TRUE(flag("qqe"));
  EXPECT_EQ(frameOf("inventory.obj1"), 2);
  openPanel(1);
  EXPECT_EQ(frameOf("panel1_mc"), 2);
  closePanel(1);
  openPanel(12);
  tap("panel5_mc.vx");
  closePanel(5);
  EXPECT_TRUE(flag("ffw"));
  openPanel(12);
  EXPECT_EQ(frameOf("panel5_mc"), 2);
}

// Item 4's icon waits above the stage; the hatch, named like its pickup, is no pickup.
TEST_F(Level8Test, ItemFourNeverEntersPlay) {
  auto icon = lv().icon(4);
  ASSERT_TRUE(icon);
  EXPECT_LT(icon->stageBounds().y + icon->stageBounds().h, 0);
  zoomInto(8);
  tap("baseImage.object4");
  EXPECT_FALSE(flag("n4"));
  EXPECT_LT(icon->stageBounds().y + icon->stageBounds().h, 0);
}

}  // namespace

}  // namespace velmora::test
