// Level 1's tap-dial locks, tray and blinking panel: each dial's own match rule, the gate, the
// single consume, the ice lenses' delayed test, the tray's guard and the panel's loop.
#include <string>
#include <vector>

#include "level1_fixture.h"
#include "levels/level1/blink_panel.h"
#include "levels/level1/tap_dial.h"
#include "levels/level1/tray.h"

namespace velmora::test {
namespace {

using nlohmann::json;

std::shared_ptr<Symbol> cellSymbol(ContentSet& c, const std::string& name, int states) {
  return makeSymbol(c, name, states, {part("face", "", 1, states)});
}

// A three-cell lock on frame 1 of "dialView" with targets 2, 3, 2.
json dialRow(const std::string& clears, int testMs = 0) {
  json r = {{"cells", {"k1", "k2", "k3"}},
            {"states", 3},
            {"targets", {2, 3, 2}},
            {"match", {"m1", "m2", "m3"}},
            {"clears", clears},
            {"gate", "g"},
            {"solved", "done"},
            {"latch", "latch"},
            {"consume", 9},
            {"reward", "thing10"}};
  if (testMs) r["testMs"] = testMs, r["open"] = "lock", r["openOn"] = {"dialView"};
  return r;
}

class Dial : public ::testing::Test {
 protected:
  void build(const json& row) {
    ContentSet& c = s.rt.content();
    cellSymbol(c, "cell", 3);
    auto lock = makeSymbol(
        c, "lock", 2, {part("k1", "cell"), part("k2", "cell"), part("k3", "cell"), part("thing10", "", 2, 2)},
        {}, row);
    c.registerClass("lock", [lock](SymbolPtr) {
      return std::make_shared<TapDial>(lock, DialRow::read(lock->params, ValidationContext("test")));
    });
    makeSymbol(c, "lvl", 2, {part("lock", "lock", 1, 1)}, {{"dialView", 1}, {"elsewhere", 2}});
    s.start("lvl");
  }
  void tap(const std::string& cell, int times = 1) {
    for (int i = 0; i < times; ++i) s.click("lock." + cell);
  }
  int frameOf(const std::string& path) {
    return std::static_pointer_cast<Clip>(s.level->find(path))->currentFrame();
  }
  bool opened() { return s.level->flagOn("done"); }

  Level1Stage s;
};

TEST_F(Dial, Level1Dial_TargetReachedBeforeTheGateDoesNotCount) {
  build(dialRow("none"));
  tap("k1", 1), tap("k2", 2), tap("k3", 1);  // every cell on its target, gate clear
  s.level->setField("g", true);
  tap("k3", 3);  // a full cycle brings k3 back onto its target
  EXPECT_FALSE(s.level->flagOn("m1"));
  EXPECT_TRUE(s.level->flagOn("m3"));
  EXPECT_FALSE(opened());
}

struct ClearCase {
  const char* name;
  const char* clears;
  bool opens;  // k2 and k3 matched once and moved off, then k1 matched last
};

class DialClears : public Dial, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(DialClears, EachLockKeepsOrLosesMatchesByItsOwnRule) {
  build(dialRow(GetParam().clears));
  s.level->setField("g", true);
  tap("k2", 2), tap("k3", 1);  // k2, k3 matched
  tap("k2", 1), tap("k3", 1);  // and moved off their targets
  tap("k1", 1);                // k1 matched: the last match
  EXPECT_EQ(opened(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Level1Dial, DialClears,
                         ::testing::Values(
                             // The flask: no tap takes a match back.
                             ClearCase{"Flask", "none", true},
                             // Capsule box and ice lenses: only cell 1 loses its match.
                             ClearCase{"CapsuleBox", "first", true},
                             // The band-aid box: every tap clears its own cell.
                             ClearCase{"BandAidBox", "each", false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Dial, Level1Dial_CellOneLosesItsMatchOnEveryTapOfIt) {
  build(dialRow("first"));
  s.level->setField("g", true);
  tap("k1", 2);  // onto the target, then off: the match is gone
  tap("k2", 2), tap("k3", 1);
  EXPECT_FALSE(opened());
  tap("k1", 2);  // 3 -> 1 -> 2: back onto the target
  EXPECT_TRUE(opened());
}

TEST_F(Dial, Level1Dial_FlaskOpensWhateverTheCellsShowOnceEachMatched) {
  build(dialRow("none"));
  s.level->setField("g", true);
  tap("k1", 2), tap("k2", 1), tap("k2", 2);  // k1 matched then off, k2 matched then off
  EXPECT_FALSE(opened());
  tap("k3", 1);
  EXPECT_TRUE(opened());
  EXPECT_EQ(frameOf("lock"), 2);
}

TEST_F(Dial, Level1Dial_SolvingAgainConsumesOnce) {
  build(dialRow("none"));
  s.level->setField("g", true);
  tap("k1", 1), tap("k2", 2), tap("k3", 1);
  EXPECT_TRUE(opened());
  EXPECT_EQ(s.level->consumed, std::vector<int>{9});
  EXPECT_EQ(s.level->wired, std::vector<std::string>{"thing10"});
  s.level->setField("done", false);
  // A still-wired cell of another showing of the lock solves again: one consume only.
  DialRow row = DialRow::read(dialRow("none"), ValidationContext("test"));
  EXPECT_TRUE(row.solve(*s.level, nullptr));
  EXPECT_TRUE(opened());
  EXPECT_EQ(s.level->consumed, std::vector<int>{9});
}

TEST_F(Dial, Level1Dial_BandAidBoxUnwiresItsCellsOnceOpen) {
  json row = dialRow("each");
  row["unwire"] = true;
  build(row);
  s.level->setField("g", true);
  tap("k1", 1), tap("k2", 2), tap("k3", 1);
  EXPECT_TRUE(opened());
  // The lock is on frame 2, whose cells are gone; its own cells took their listeners off first.
  EXPECT_EQ(frameOf("lock"), 2);
}

TEST_F(Dial, Level1Dial_IceLensTestRunsAHundredMsLaterEvenAfterTheViewIsLeft) {
  build(dialRow("first", 100));
  s.level->setField("g", true);
  tap("k2", 2), tap("k3", 1);
  tap("k1", 1);
  EXPECT_FALSE(opened());
  s.level->gotoAndStop("elsewhere");
  s.wait(99);
  EXPECT_FALSE(opened());
  s.wait(1);
  EXPECT_TRUE(opened());
  EXPECT_EQ(s.level->consumed, std::vector<int>{9});
}

TEST_F(Dial, Level1Dial_IceLensOpensTheDrawerWhenItsViewStillShows) {
  build(dialRow("first", 100));
  s.level->setField("g", true);
  tap("k2", 2), tap("k3", 1), tap("k1", 1);
  s.wait(100);
  EXPECT_EQ(frameOf("lock"), 2);
}

class TrayTest : public ::testing::Test {
 protected:
  void build(json row) {
    ContentSet& c = s.rt.content();
    cellSymbol(c, "card", 3);
    auto tray =
        makeSymbol(c, "tray", 2, {part("clue3", "card"), part("thing21", "", 2, 2)}, {}, std::move(row));
    c.registerClass("tray", [tray](SymbolPtr) {
      return std::make_shared<Tray>(tray, TrayRow::read(tray->params, ValidationContext("test")));
    });
    makeSymbol(c, "lvl", 1, {part("tray", "tray")});
    s.start("lvl");
  }
  int trayFrame() { return std::static_pointer_cast<Clip>(s.level->find("tray"))->currentFrame(); }
  Level1Stage s;
};

TEST_F(TrayTest, Level1Tray_OpeningStateBeforeItsFlagsDoesNothing) {
  build({{"open", 2}, {"when", {"temp20", "d19"}}});
  s.click("tray.clue3");
  s.wait(300);
  EXPECT_FALSE(s.level->flagOn("d20"));
  s.level->setField("temp20", true), s.level->setField("d19", true);
  s.wait(1000);
  EXPECT_FALSE(s.level->flagOn("d20"));  // nothing asks again until the card lands there again
  s.click("tray.clue3"), s.click("tray.clue3"), s.click("tray.clue3");
  s.wait(299);
  EXPECT_EQ(trayFrame(), 1);
  s.wait(1);
  EXPECT_TRUE(s.level->flagOn("d20"));
  EXPECT_EQ(trayFrame(), 2);
  EXPECT_EQ(s.level->wired, std::vector<std::string>{"thing21"});
}

TEST_F(TrayTest, Level1Tray_TwoQuickLandingsOpenOnce) {
  build({{"open", 1}, {"wraps", true}});
  s.click("tray.clue3"), s.click("tray.clue3"), s.click("tray.clue3");  // 1 -> 2 -> 3 -> 1
  s.wait(100);
  s.click("tray.clue3"), s.click("tray.clue3"), s.click("tray.clue3");
  s.wait(400);
  EXPECT_TRUE(s.level->flagOn("d20"));
  EXPECT_EQ(s.level->wired.size(), 1u);
}

TEST_F(TrayTest, Level1Tray_StoppingVariantHoldsItsLastState) {
  build({{"open", 3}, {"wraps", false}});
  for (int i = 0; i < 5; ++i) s.click("tray.clue3");
  EXPECT_EQ(std::static_pointer_cast<Clip>(s.level->find("tray.clue3"))->currentFrame(), 3);
  s.wait(300);
  EXPECT_TRUE(s.level->flagOn("d20"));
}

class Blink : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentSet& c = s.rt.content();
    registerPanel(c);
    makeSymbol(c, "lvl", 2, {part("panelMc18", "panelSym", 1, 2)}, {{"a", 1}, {"b", 2}});
    s.start("lvl");
  }
  static void registerPanel(ContentSet& c) {
    auto sym = makeSymbol(c, "panelSym", 2, {part("closeMc18", "", 1, 2)});
    c.registerClass("panelSym", [sym](SymbolPtr) { return std::make_shared<BlinkPanel>(sym); });
  }
  std::shared_ptr<BlinkPanel> panel() {
    return std::static_pointer_cast<BlinkPanel>(s.level->child("panelMc18"));
  }
  Level1Stage s;
};

TEST_F(Blink, Level1BlinkPanel_PassesThroughFrameOneEveryHundredMsUntilSolved) {
  auto p = panel();
  auto close = p->child("closeMc18");
  EXPECT_EQ(p->currentFrame(), 2);
  s.wait(100);
  EXPECT_EQ(p->currentFrame(), 2);  // through frame 1 and straight back
  EXPECT_EQ(p->child("closeMc18"), close);
  s.level->setField("d16", true);
  s.wait(100);
  EXPECT_EQ(p->currentFrame(), 1);
  EXPECT_FALSE(s.rt.scheduler().intervalActive(p->intervalId()));
}

TEST_F(Blink, Level1BlinkPanel_StepStopsWhenThePanelLeavesTheStage) {
  auto p = panel();
  int id = p->intervalId();
  EXPECT_TRUE(s.rt.scheduler().intervalActive(id));
  s.root->removeChild(s.level);
  EXPECT_FALSE(s.rt.scheduler().intervalActive(id));
  s.wait(500);
  EXPECT_EQ(s.rt.scheduler().activeIntervals(), 0u);
}

}  // namespace
}  // namespace velmora::test
