// Level 1's library: it loads with the game's vocabulary, every labelled frame holds the children
// that the level's scripts name on it, and the lock answers are ones a player can set.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/framework_registry.h"
#include "level1_fixture.h"
#include "levels/level1/register.h"
#include "platform/content_loader.h"

namespace velmora::test {
namespace {

// Every test that makes one gets its own runtime and level, so flags set in one test can't reach
// another.
struct Loaded {
  Level1Stage s;
  Loaded() { s.startShippedLevel1(); }
};

TEST(Level1Content, LoadsWithTheGameVocabulary) {
  FrameworkRegistry registry;
  // The kinds go into the registry before it fills the vocabulary, the same order as in
  // startShippedLevel1.
  registerLevel1Kinds(registry);
  BehaviourVocabulary vocabulary;
  registry.registerVocabulary(vocabulary);
  ContentSet content;
  std::ifstream in(std::string(VELMORA_ASSETS) + "/level1.json");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NO_THROW(loadLibraryText(content, text.str(), "level1.json", vocabulary));
}

struct FrameCase {
  const char* label;
  std::vector<const char*> children;
};

class Level1Frames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Level1Frames, HoldTheChildrenTheirScriptsName) {
  Loaded l;
  l.s.level->gotoAndStop(std::string_view(GetParam().label));
  // Without this check, a label that did not take would let the lookups below run on some other
  // frame.
  EXPECT_EQ(l.s.level->currentLabel(), GetParam().label);
  std::vector<const char*> common = {"bck_btn",        "nextBg",    "prevBg",    "nextInv",
                                     "prevInv",        "inventory", "stop_mc",   "stopPanel",
                                     "panelMc1",       "panelMc18", "panelMc23", "inventory.object24",
                                     "inventory.pos30"};
  // EXPECT lets the loop go on after a miss, so one run names every missing child of the frame.
  for (const char* c : common) EXPECT_TRUE(l.s.level->find(c)) << GetParam().label << ": " << c;
  for (const char* c : GetParam().children) EXPECT_TRUE(l.s.level->find(c)) << GetParam().label << ": " << c;
}

// The frame label doubles as the test's name suffix, so it has to be unique here and hold only
// letters, digits or underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(
    Level1Content, Level1Frames,
    ::testing::Values(
        FrameCase{"bg1", {"bg1_hit1", "bg1_hit4", "fan", "thing8", "redNeedle", "blueNeedle", "glucosePack"}},
        FrameCase{"bg2",
                  {"bg2_hit1", "bg2_hit7", "yellowNeedle", "greenNeedle", "cupBoard", "table.draw1",
                   "table.draw2"}},
        FrameCase{"zs1", {"fan", "fan.cluePaper1"}}, FrameCase{"zs2", {"needleBox.red", "needleBox.green"}},
        FrameCase{"zs3", {"table.draw1", "table.draw2.icePuz3"}}, FrameCase{"zs4", {"cupBoardLock"}},
        FrameCase{"zs5", {"cupBoard"}}, FrameCase{"zs6", {"glucosePack"}},
        FrameCase{"zs7", {"keypad.b0", "keypad.b9", "keypad.b11", "keypad.b12", "keypad.passWordTxt"}},
        FrameCase{"zs8", {"door", "passWordZoom"}}, FrameCase{"zs9", {"thing3"}},
        FrameCase{"zs10", {"thing2"}}, FrameCase{"zs11", {"thing5"}}, FrameCase{"zs12", {"thing4"}}),
    [](const auto& tc) { return std::string(tc.param.label); });

TEST(Level1Content, TheDoorCodeOnTheCluesOpensTheDoor) {
  Loaded l;
  // The keypad does not accept even the right code while this flag is off.
  l.s.level->setField("dummyVar13", true);
  l.s.level->gotoAndStop(std::string_view("zs7"));
  for (const char* k : {"4", "7", "1", "9", "3", "6"}) l.s.click(std::string("keypad.b") + k);
  // The check runs 300 ms after the sixth key, so the wait ends just as it is due.
  l.s.wait(300);
  EXPECT_EQ(l.s.level->currentLabel(), "zs8");
  EXPECT_TRUE(l.s.level->flagOn("d23"));
}

TEST(Level1Content, TheFlaskOpensOnTheColoursOfTheElectrodeBox) {
  Loaded l;
  // This goes on before the first tap, because a gated dial does not count a match made while its
  // gate flag is off.
  l.s.level->setField("d12", true);
  l.s.level->gotoAndStop(std::string_view("bg1"));
  // The electrode box reads "green, blue, yellow, blue": states 3, 2, 4, 2 from red.
  const int taps[] = {2, 1, 3, 1};
  // Cells start in state 1 and a tap moves them one state on, so the taps are the target state
  // less one: cell 1 needs state 3 and gets 2 taps. The cell names count from 1, hence k + 1.
  for (int k = 0; k < 4; ++k) {
    for (int t = 0; t < taps[k]; ++t) l.s.click("panelMc13.flask.color" + std::to_string(k + 1));
  }
  EXPECT_TRUE(l.s.level->flagOn("d18"));
  // Comparing the whole list also proves that the seven taps consumed item 12 once and nothing
  // else.
  EXPECT_EQ(l.s.level->consumed, std::vector<int>{12});
}

}  // namespace
}  // namespace velmora::test
