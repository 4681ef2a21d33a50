// Level 7 from its shipped library: the grow panels' place and timing, the items spent only once
// their set of uses is complete, the gem hunt over several visits and its lights (stopped by the
// back button, by the tenth hit at once and by the widget leaving the stage any other way), the
// runs behind their blocker, and a lock solved and left within its solve delay.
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

class Level7Test : public LevelHarness {
 public:
  void SetUp() override {
    addPuzzleKinds(registry);
    registry.registerVocabulary(vocabulary);
    auto libs =
        loadLibraries(rt.content(), {std::filesystem::path(VELMORA_ASSETS) / "level7.json"}, vocabulary);
    registry.installClasses(rt.content(), libs);
    show("level7");
    rt.advanceFrames(1);
    wait(0);
  }

  std::string label() { return level->currentLabel(); }
  bool holds(int item) { return lv().holds(item); }
  bool iconShown(int item) { return lv().icon(item)->visible(); }
  double scaleOf(std::string_view path) { return at(path)->scaleX(); }
  void openPanel(int item) {
    select(item);
    wait(1000);
  }
  void closePanel(int k) {
    tap("panel" + std::to_string(k) + "_mc.close" + std::to_string(k));
    wait(1100);
  }
  Scheduler& clock() { return rt.scheduler(); }
  // The lit cell of the lit panel, 0 when none is lit.
  int litCell() {
    for (int k = 1; k <= 9; ++k) {
      if (frameOf("gemspuz.s" + std::to_string(k)) == 2) return k;
    }
    return 0;
  }
  // Waits, a second at a time, for a lit cell and hits it with the gem.
  void hitLitCell() {
    for (int tries = 0; tries < 10 && !litCell(); ++tries) wait(1000);
    int k = litCell();
    ASSERT_NE(k, 0) << "no cell lit for ten seconds";
    select(7);
    tap("gemspuz.s" + std::to_string(k) + ".hitobj" + std::to_string(12 + k));
  }
  void enterLitPanel() {
    go("s10");
    tap("hita4");
    ASSERT_EQ(label(), "s11");
    wait(10);
  }
};

TEST_F(Level7Test, PanelsGrowAtTheirPlaceOneAtATimeAndRunTheirCloseRuleAfterTheShrink) {
  give(1);
  give(3);
  select(1);
  auto panel = at("panel1_mc");
  EXPECT_EQ(panel->x(), 518.3);
  EXPECT_EQ(panel->y(), 304.75);
  EXPECT_FALSE(iconShown(1));
  EXPECT_TRUE(at("panel_stop")->visible());
  wait(500);
  EXPECT_GT(scaleOf("panel1_mc"), 0);
  EXPECT_LT(scaleOf("panel1_mc"), 0.92);
  wait(500);
  EXPECT_EQ(scaleOf("panel1_mc"), 0.92);
  EXPECT_EQ(panel->scaleY(), 0.92);
  select(3);  // another panel's item only selects while one is open
  EXPECT_EQ(lv().selected(), lv().icon(3));
  EXPECT_EQ(at("panel2_mc")->x(), 78.45);
  tap("panel1_mc.close1");
  wait(900);  // still shrinking: nothing of the close rule yet
  EXPECT_FALSE(iconShown(1));
  EXPECT_TRUE(at("panel_stop")->visible());
  EXPECT_EQ(panel->x(), 518.3);
  wait(200);
  EXPECT_EQ(panel->x(), 78.45);
  EXPECT_EQ(panel->y(), 1178.25);
  EXPECT_EQ(scaleOf("panel1_mc"), 0);
  EXPECT_TRUE(iconShown(1));
  EXPECT_FALSE(at("panel_stop")->visible());
  EXPECT_FALSE(lv().panelOpen());
}

TEST_F(Level7Test, TheKnifeIsHiddenAtItsFirstUseAndSpentAtItsSecond) {
  give(2);
  give(6);
  go("s4");
  select(2);
  tap("hitobj1");
  EXPECT_TRUE(flag("use1"));
  EXPECT_FALSE(iconShown(2));
  EXPECT_TRUE(holds(2));  // hidden, its slot kept
  EXPECT_TRUE(at("stop_mc")->visible());
  wait(900);
  EXPECT_EQ(label(), "s3");
  EXPECT_TRUE(iconShown(2));  // the bed shows it again: one use is left
  EXPECT_FALSE(at("stop_mc")->visible());
  openPanel(6);
  select(2);
  tap("panel4_mc.hitobj2");
  EXPECT_TRUE(flag("use2"));
  EXPECT_FALSE(holds(2));  // the use that completes the set spends it at once
  wait(600);
  EXPECT_EQ(frameOf("panel4_mc.packet"), 4);
  EXPECT_FALSE(iconShown(2));
  EXPECT_EQ(lv().slot(1)->number("objId"), 6);  // the bar closed up behind it
}

TEST_F(Level7Test, TheBloodSampleFillsTheBagsInAnyOrderAndIsSpentWithTheFourth) {
  give(15);
  give(20);
  openPanel(15);
  const int order[] = {11, 9, 12, 10};
  for (int i = 0; i < 4; ++i) {
    int t = order[i];
    select(20);
    tap("panel11_mc.hitobj" + std::to_string(t));
    EXPECT_TRUE(flag("use" + std::to_string(t)));
    EXPECT_FALSE(iconShown(20));
    EXPECT_TRUE(at("stop_mc")->visible());
    wait(300);
    EXPECT_EQ(frameOf("panel11_mc.bloodbank.blood" + std::to_string(t - 8)), 3);
    EXPECT_FALSE(at("stop_mc")->visible());
    EXPECT_EQ(iconShown(20), i < 3) << "after bag " << t;
    EXPECT_EQ(holds(20), i < 3) << "after bag " << t;
  }
  closePanel(11);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(frameOf("inventory.obj15.blood" + std::to_string(k)), 3);
  EXPECT_TRUE(iconShown(15));
}

TEST_F(Level7Test, GemHitsCountOverVisitsAndBackStopsTheLights) {
  give(7);
  enterLitPanel();
  int id = static_cast<int>(lv().number("setid"));
  EXPECT_TRUE(clock().intervalActive(id));
  for (int i = 0; i < 4; ++i) hitLitCell();
  EXPECT_EQ(lv().number("gemcnt"), 4);
  tap("backbtn");
  EXPECT_EQ(label(), "s10");
  EXPECT_FALSE(clock().intervalActive(id));
  EXPECT_EQ(clock().activeIntervals(), 0u);
  tap("hita4");
  wait(10);
  int again = static_cast<int>(lv().number("setid"));
  EXPECT_NE(again, id);  // a new widget, a new interval
  EXPECT_TRUE(clock().intervalActive(again));
  for (int i = 0; i < 5; ++i) hitLitCell();
  EXPECT_EQ(lv().number("gemcnt"), 9);
  EXPECT_FALSE(flag("opengerms"));
  EXPECT_TRUE(holds(7));
}

TEST_F(Level7Test, TheTenthHitStopsTheLightsAtOnceAndLeavesForTheCardBox) {
  give(7);
  lv().setNumber("gemcnt", 9);
  enterLitPanel();
  int id = static_cast<int>(lv().number("setid"));
  // Hit half a second into a lit second, so that a tick falls inside the 600 ms before the jump.
  for (int tries = 0; tries < 10 && !litCell(); ++tries) wait(1000);
  ASSERT_NE(litCell(), 0);
  wait(500);
  ASSERT_NE(litCell(), 0);
  hitLitCell();
  EXPECT_EQ(lv().number("gemcnt"), 10);
  EXPECT_FALSE(clock().intervalActive(id));
  EXPECT_TRUE(flag("opengerms"));
  EXPECT_FALSE(holds(7));
  for (int t = 0; t < 11; ++t) {
    EXPECT_EQ(litCell(), 0) << "a cell lit " << 50 * t << " ms after the tenth hit";
    wait(50);
  }
  wait(60);
  EXPECT_EQ(label(), "s10");
  EXPECT_EQ(frameOf("cardcups"), 2);
  EXPECT_FALSE(at("hita4")->visible());
}

TEST_F(Level7Test, LeavingTheLitPanelAnyOtherWayStopsItsLightsToo) {
  enterLitPanel();
  int id = static_cast<int>(lv().number("setid"));
  ASSERT_TRUE(clock().intervalActive(id));
  go("s1");  // a jump that is not the back button
  EXPECT_FALSE(clock().intervalActive(id));
  go("s11");
  wait(10);
  id = static_cast<int>(lv().number("setid"));
  ASSERT_TRUE(clock().intervalActive(id));
  level->removeFromParent();  // the level left, as the options panel's exits do
  EXPECT_FALSE(clock().intervalActive(id));
  EXPECT_EQ(clock().activeIntervals(), 0u);
}

TEST_F(Level7Test, RunsKeepTheirBlockerUpUntilTheirLastStep) {
  give(8);
  go("s13");
  select(8);
  tap("hitobj3");
  EXPECT_TRUE(at("stop_mc")->visible());
  pressAt(centre(*at("backbtn")));  // the blocker takes it
  EXPECT_EQ(label(), "s13");
  wait(900);
  EXPECT_EQ(label(), "s12");
  EXPECT_EQ(frameOf("door"), 2);
  EXPECT_EQ(frameOf("machine"), 4);
  EXPECT_FALSE(at("stop_mc")->visible());
  tap("door.sec_bg");
  EXPECT_EQ(label(), "s1");

  give(14);
  go("s22");
  select(14);
  tap("hitobj7");
  EXPECT_EQ(frameOf("watertap"), 2);
  EXPECT_FALSE(at("stop_mc")->visible());  // the handle shows no blocker
  tap("watertap.tapon");
  EXPECT_TRUE(at("stop_mc")->visible());
  wait(300);
  EXPECT_EQ(frameOf("watertap"), 4);
  EXPECT_TRUE(at("stop_mc")->visible());
  wait(300);
  EXPECT_EQ(frameOf("watertap"), 5);
  EXPECT_FALSE(at("stop_mc")->visible());
  go("bg1");
  go("s22");  // back on the stage reached: the drain plug, no blocker
  EXPECT_EQ(frameOf("watertap"), 5);
  EXPECT_FALSE(at("stop_mc")->visible());
  tap("watertap.tapon1");
  EXPECT_EQ(frameOf("watertap"), 6);
  tap("watertap.object16");
  EXPECT_TRUE(holds(16));
}

TEST_F(Level7Test, ALockSolvedAndLeftWithinItsSolveDelayStillCompletes) {
  give(1);
  go("s28");
  tap("hita");
  wait(300);
  const int turns[] = {2, 0, 3, 1};  // 3 1 4 2, the note's code
  for (int k = 1; k <= 4; ++k) {
    for (int i = 0; i < turns[k - 1]; ++i) tap("puzzleg1.z" + std::to_string(k));
  }
  tap("backbtn");  // within the 300 ms
  EXPECT_EQ(label(), "s28");
  EXPECT_FALSE(flag("opennumber"));
  wait(300);
  EXPECT_TRUE(flag("opennumber"));
  EXPECT_TRUE(flag("fr1"));
  EXPECT_FALSE(holds(1));
  EXPECT_EQ(label(), "s28");  // the move-on found its view already shown
  go("bg1");
  go("s28");
  EXPECT_EQ(frameOf("knifecups"), 2);
  EXPECT_FALSE(at("hita")->visible());
}

}  // namespace

}  // namespace velmora::test
