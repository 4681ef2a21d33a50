// Level 1's rule tables as the library writes them: spent rules in their order and under their
// latches, and use rules chosen by item, view and flags.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level1_fixture.h"
#include "levels/level1/register.h"
#include "levels/level1/spent_rules.h"
#include "levels/level1/use_rules.h"
#include "platform/library_format.h"

namespace velmora::test {
namespace {

// The library is read and parsed on the first call only. The lambda returns by value, so the rules
// are a copy that outlives the parsed document, and the reference stays good for later calls.
const nlohmann::json& rulesOfLibrary() {
  static const nlohmann::json rules = [] {
    std::ifstream in(std::string(VELMORA_ASSETS) + "/level1.json");
    std::stringstream text;
    text << in.rdbuf();
    return parseLibraryJson(text.str(), "level1.json")["symbols"][kLevel1RulesSymbol]["behaviour"];
  }();
  return rules;
}

class Level1Rules : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three frames carry the view names that the use cases below go to; the level needs no
    // children.
    makeSymbol(s.rt.content(), "lvl", 3, {}, {{"zs2", 1}, {"zs4", 2}, {"zs6", 3}});
    s.start("lvl");
  }
  // Marks the item as taken, for example temp6 for item 6, then runs the spent rules once over the
  // level's flags.
  void take(int item) {
    s.level->setField("temp" + std::to_string(item), true);
    spent.apply(*s.level);
  }
  Level1Stage s;
  SpentRules spent = SpentRules::read(rulesOfLibrary()["spent"], ValidationContext("level1.json"));
  UseRules use = UseRules::read(rulesOfLibrary()["use"], ValidationContext("level1.json"));
};

// Item 6 alone spends nothing. Once item 7 is taken too, 6 is consumed and the latch extra7 goes
// on.
TEST_F(Level1Rules, Level1Spent_TakingTheContentConsumesItsContainer) {
  take(6);
  EXPECT_TRUE(s.level->consumed.empty());
  take(7);
  EXPECT_EQ(s.level->consumed, std::vector<int>{6});
  EXPECT_TRUE(s.level->flagOn("extra7"));
}

TEST_F(Level1Rules, Level1Spent_TheScissorsSpendTheTrayThenTheBandAid) {
  take(19), take(20);
  EXPECT_EQ(s.level->consumed, std::vector<int>{18});
  take(21);
  // The comparison fixes the order as well as the items. The extra parentheses keep the macro from
  // splitting its arguments at the commas in the braces.
  EXPECT_EQ(s.level->consumed, (std::vector<int>{18, 19, 20}));
}

// Neither the second 9 nor the 10 adds an entry: item 8 is consumed once, though the rules run
// three times.
TEST_F(Level1Rules, Level1Spent_EachRuleFiresOnce) {
  take(9);
  take(9);
  take(10);
  EXPECT_EQ(s.level->consumed, std::vector<int>{8});
}

struct UseCase {
  const char* name;
  int item;
  const char* view;
  std::vector<const char*> flags;
  const char* fires;  // the flag of the rule that fires, or "" for none
};

class Level1Use : public Level1Rules, public ::testing::WithParamInterface<UseCase> {};

TEST_P(Level1Use, RulesAreChosenByItemViewAndFlags) {
  // The view has to be showing before firing is asked, because the choice depends on the level's
  // current frame.
  s.level->gotoAndStop(std::string_view(GetParam().view));
  for (const char* f : GetParam().flags) s.level->setField(f, true);
  const UseRule* r = use.firing(GetParam().item, *s.level);
  // No firing rule gives a null pointer, which becomes the empty string that such cases expect.
  EXPECT_EQ(r ? r->flag : std::string(), GetParam().fires);
}

// A rule's own flag stops it from firing again, without stopping others on the same view: with d1
// on, item 2 gets nothing on zs2 while item 5 still gets d4. Item 24 on zs6 also waits for
// dummyVar12, then sets dummyVar13 as its own flag and is done.
INSTANTIATE_TEST_SUITE_P(
    Level1Use, Level1Use,
    ::testing::Values(UseCase{"NeedleOnTheNeedleBox", 2, "zs2", {}, "d1"},
                      UseCase{"NeedleAlreadyPlaced", 2, "zs2", {"d1"}, ""},
                      UseCase{"OtherNeedleStillFits", 5, "zs2", {"d1"}, "d4"},
                      UseCase{"NeedleOnAnotherView", 3, "zs4", {}, ""},
                      UseCase{"KeyOnTheCupboardLock", 11, "zs4", {}, "d11"},
                      UseCase{"ScissorsOnThePack", 21, "zs6", {}, "d21"},
                      UseCase{"PinWithoutTheTurnedGlove", 24, "zs6", {"panelVar"}, ""},
                      UseCase{"PinOnTheTurnedGlove", 24, "zs6", {"panelVar", "dummyVar12"}, "dummyVar13"},
                      UseCase{"PinOnceOnly", 24, "zs6", {"panelVar", "dummyVar12", "dummyVar13"}, ""},
                      UseCase{"AnItemWithoutARule", 8, "zs2", {}, ""}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace velmora::test
