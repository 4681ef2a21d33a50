#include <fstream>
#include <functional>
#include <sstream>

#include "level_fixture.h"
#include "platform/library_format.h"

namespace velmora::test {

namespace {

nlohmann::json testLibrary() {
  std::ifstream in(frameworkData() / "testlevel.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

struct BadCase {
  const char* name;
  std::function<void(nlohmann::json& symbols)> spoil;
  std::vector<std::string> message;  // parts the message must hold
};

class LoadErrors : public ::testing::TestWithParam<BadCase> {};

// Loads a library with the framework's vocabulary and the test fakes; returns the symbol count.
size_t load(const nlohmann::json& doc, std::string_view file) {
  FrameworkRegistry registry;
  int calls = 0;
  registerFakes(registry, &calls);
  BehaviourVocabulary vocabulary;
  registry.registerVocabulary(vocabulary);
  ContentSet content;
  try {
    loadLibraryText(content, doc.dump(), file, vocabulary);
  } catch (...) {
    EXPECT_EQ(content.symbolCount(), 0u) << "a failed load adds nothing";
    throw;
  }
  return content.symbolCount();
}

// The test level's panels served by one close rule of the list's own instead of their rules.
void oneCloseRule(nlohmann::json& symbols, nlohmann::json rule) {
  auto& panels = symbols["testlevel"]["behaviour"]["panels"];
  for (auto& p : panels["list"]) p.erase("closeRule");
  panels["closeRule"] = std::move(rule);
}

// The test level's stack with numbered pieces in place of its count.
void numberPieces(nlohmann::json& symbols, std::vector<int> pieces) {
  auto& stack = symbols["testlevel"]["behaviour"]["stacks"][0];
  stack.erase("need");
  stack["pieces"] = pieces;
}

const BadCase kCases[] = {
    {"UnknownFlagInRule",
     [](auto& s) { s["testlevel"]["behaviour"]["rules"][0]["if"] = "n1 & nope"; },
     {"bad.json", "symbols.testlevel.behaviour.rules[0].if", "unknown flag \"nope\""}},
    {"UnknownFlagInSceneClip",
     [](auto& s) { s["stepProp"]["actions"]["4"][1]["flag"] = "ph99"; },
     {"bad.json", "symbols.stepProp.actions.4[1]", "unknown flag \"ph99\""}},
    {"UnknownFlagInWidgetGate",
     [](auto& s) { s["lock"]["behaviour"]["gate"] = {"n99"}; },
     {"symbols.lock.behaviour", "unknown flag \"n99\""}},
    // Of two errors in the level's symbols, the one its checks come to first (they walk the
    // placements from the last) is reported, however many threads check them.
    {"FirstOfTwoInTheLevelsWalk",
     [](auto& s) {
       s["stepProp"]["actions"]["4"][1]["flag"] = "ph99";
       s["lock"]["behaviour"]["gate"] = {"n99"};
     },
     {"symbols.lock.behaviour", "unknown flag \"n99\""}},
    // The level is checked before the symbols it contains; still, an error of a symbol before
    // it in name order is the one reported.
    {"SymbolBeforeTheLevelFirst",
     [](auto& s) {
       s["testlevel"]["behaviour"]["rules"][0]["if"] = "n1 & nope";
       s["dial"]["actions"]["1"] = {"fly"};
     },
     {"symbols.dial.actions.1[0]", "unknown action \"fly\""}},
    // The level's own lists and its symbols are checked side by side; a fault of its own is
    // still the one reported, before those of its symbols.
    {"LevelsOwnBeforeItsSymbols",
     [](auto& s) {
       s["lock"]["behaviour"]["gate"] = {"n99"};
       s["stepProp"]["actions"]["4"][1]["flag"] = "ph99";
       s["testlevel"]["actions"]["s4"] = {{{"do", "set"}, {"flag", "n97"}}};
     },
     {"symbols.testlevel.actions.s4[0]", "unknown flag \"n97\""}},
    {"FirstOfTwoRules",
     [](auto& s) {
       s["testlevel"]["behaviour"]["rules"][4]["if"] = "n1 & nope4";
       s["testlevel"]["behaviour"]["rules"][1]["if"] = "n1 & nope1";
     },
     {"symbols.testlevel.behaviour.rules[1].if", "unknown flag \"nope1\""}},
    {"FirstOfTwoLevelFrames",
     [](auto& s) {
       s["testlevel"]["actions"]["s4"] = {{{"do", "set"}, {"flag", "n97"}}};
       s["testlevel"]["actions"]["s2"] = {{{"do", "set"}, {"flag", "n96"}}};
     },
     {"symbols.testlevel.actions.s2[0]", "unknown flag \"n96\""}},
    {"FirstOfTwoInTheLevelsWalkAgain",
     [](auto& s) {
       s["roomProp"]["actions"]["1"] = {{{"do", "set"}, {"flag", "n98"}}};
       s["stepProp"]["actions"]["4"][1]["flag"] = "ph99";
     },
     {"symbols.stepProp.actions.4[1]", "unknown flag \"ph99\""}},
    {"UnknownKind",
     [](auto& s) {
       s["dial"]["behaviour"] = {{"kind", "spinner"}};
     },
     {"symbols.dial.behaviour.kind", "unknown behaviour kind \"spinner\""}},
    {"UnknownHook",
     [](auto& s) { s["testlevel"]["actions"]["s2"][6]["name"] = "pong"; },
     {"symbols.testlevel.actions.s2[6].name", "unknown hook \"pong\""}},
    {"ChildNotOnThatFrame",
     [](auto& s) {
       s["testlevel"]["actions"]["s1"].push_back({{"do", "hide"}, {"target", "hitobj2"}});
     },
     {"symbols.testlevel.actions.s1[4]", "no child \"hitobj2\" on frame 2"}},
    {"UnknownLevelChildFromSceneClip",
     [](auto& s) { s["retainer"]["actions"]["3"][1]["target"] = "level:stop_it"; },
     {"symbols.retainer.actions.3[1]", "no child \"stop_it\""}},
    // The symbols outside the level are checked side by side; the first in name order is the
    // one reported.
    {"FirstOfTwoSymbolsByName",
     [](auto& s) {
       s["icon"]["actions"]["1"] = {"fly"};
       s["dial"]["actions"]["1"].push_back("spin");
     },
     {"symbols.dial.actions.1[1]", "unknown action \"spin\""}},
    {"UnknownAction",
     [](auto& s) { s["dial"]["actions"]["1"].push_back("spin"); },
     {"symbols.dial.actions.1[1]", "unknown action \"spin\""}},
    {"UndeclaredUseFlag",
     [](auto& s) { s["testlevel"]["behaviour"]["flags"][1] = "use1..use5"; },
     {"symbols.testlevel.behaviour.rules[5]", "unknown flag \"use6\""}},
    {"UndeclaredPieceFlag",
     [](auto& s) { s["testlevel"]["behaviour"]["stacks"][0]["need"] = 3; },
     {"symbols.testlevel.behaviour.stacks[0].pieceFlag", "unknown flag \"k3\""}},
    {"UnknownViewLabel",
     [](auto& s) { s["testlevel"]["behaviour"]["jumps"]["hita1"] = "s9"; },
     {"behaviour.jumps.hita1", "unknown view label \"s9\""}},
    {"ClosePanelOfNoChild",
     [](auto& s) {
       s["testlevel"]["actions"]["s2"].push_back({{"do", "closePanel"}, {"panel", "panel9_mc"}});
     },
     {"symbols.testlevel.actions.s2[7].panel", "no child \"panel9_mc\""}},
    // One close rule serves both panels; the second panel has no "drawer", the first does.
    {"SharedCloseRuleChecksEachPanel",
     [](auto& s) {
       oneCloseRule(s, {{{"do", "goto"}, {"target", "drawer"}, {"frame", 1}}});
     },
     {"symbols.testlevel.behaviour.panels.closeRule[0]", "no child \"drawer\" in \"panel2\""}},
    {"PanelItemTwice",
     [](auto& s) { s["testlevel"]["behaviour"]["panels"]["list"][1]["item"] = 5; },
     {"symbols.testlevel.behaviour.panels.list[1].item", "item 5 already opens a panel"}},
    // A shared close rule blind to the panel, with a fault of its own: reported once, as the
    // rule's; but a fault of the first panel that comes before its close rule is reported first.
    {"SharedCloseRuleFault",
     [](auto& s) {
       oneCloseRule(s, {{{"if", "nope"}, {"do", "showIcon"}}});
     },
     {"symbols.testlevel.behaviour.panels.closeRule[0]", "unknown flag \"nope\""}},
    {"PanelFaultBeforeTheSharedCloseRule",
     [](auto& s) {
       oneCloseRule(s, {{{"if", "nope"}, {"do", "showIcon"}}});
       s["testlevel"]["behaviour"]["panels"]["list"][0]["mode"] = "spin";
     },
     {"symbols.testlevel.behaviour.panels.list[0].mode", "must be \"grow\" or \"slide\""}},
    // twinBox comes after the level in the load, whose checks reach it first.
    {"BadKeyInAClipAfterTheLevel",
     [](auto& s) {
       s["twinBox"]["actions"] = {{"1", {{{"do", "stop"}, {"bogus", 1}}}}};
     },
     {"bad.json", "symbols.twinBox.actions.1[", "unknown key \"bogus\" for \"stop\""}},
    {"PushOnAListOfNoLevel",
     [](auto& s) {
       s["retainer"]["actions"]["3"].push_back({{"do", "push"}, {"list", "digits"}, {"value", 1}});
     },
     {"symbols.retainer.actions.3[2].list", "unknown list \"digits\""}},
    {"ListNamedLikeAField",
     [](auto& s) { s["testlevel"]["behaviour"]["lists"]["cnt"] = {1}; },
     {"behaviour.lists.cnt", "\"cnt\" is already a flag or a field"}},
    {"TooManyItems", [](auto& s) { s["testlevel"]["behaviour"]["items"] = 100; }, {"behaviour.items"}},
    {"PieceNumberWithoutItsFlag",
     [](auto& s) {
       numberPieces(s, {1, 14});
     },
     {"behaviour.stacks[0].pieceFlag", "unknown flag \"k14\""}},
    {"PieceNumberTwice",
     [](auto& s) {
       numberPieces(s, {1, 1});
     },
     {"behaviour.stacks[0].pieces", "listed twice"}},
    {"NeedAndPieces",
     [](auto& s) {
       s["testlevel"]["behaviour"]["stacks"][0]["pieces"] = {1, 2};
     },
     {"behaviour.stacks[0]", "needs \"need\" or \"pieces\""}},
    {"StopIntervalOfNoField",
     [](auto& s) {
       s["testlevel"]["actions"]["s2"].push_back({{"do", "stopInterval"}, {"field", "nofield"}});
     },
     {"symbols.testlevel.actions.s2[7].field", "unknown field \"nofield\""}},
    {"SteppedRunsThatTouch",
     [](auto& s) {
       s["stepProp"]["behaviour"] = {{"kind", "stepped"}, {"runs", {{2, 3}, {3, 4}}}};
     },
     {"symbols.stepProp.behaviour.runs[1]", "must start after the run before it ends"}},
    {"SteppedRunsBesideFrom",
     [](auto& s) {
       s["stepProp"]["behaviour"]["runs"] = {{2, 3}};
     },
     {"symbols.stepProp.behaviour.runs", "takes the place of \"from\" and \"to\""}},
    {"UnknownFlagOnTake",
     [](auto& s) {
       s["testlevel"]["behaviour"]["onTake"] = {{{"do", "set"}, {"flag", "n99"}}};
     },
     {"behaviour.onTake[0]", "unknown flag \"n99\""}},
    // compiled side by side with the level's lists, yet reported before a fault read after it
    {"OnTakeBeforeTheEnd",
     [](auto& s) {
       s["testlevel"]["behaviour"]["onTake"] = {{{"do", "set"}, {"flag", "n99"}}};
       s["testlevel"]["behaviour"]["end"] = {{"page", 5}};
     },
     {"behaviour.onTake[0]", "unknown flag \"n99\""}},
};

TEST_P(LoadErrors, NamesTheFileAndTheEntry) {
  nlohmann::json doc = testLibrary();
  GetParam().spoil(doc["symbols"]);
  try {
    load(doc, "bad.json");
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    std::string m = e.what();
    EXPECT_EQ(m.rfind("bad.json: ", 0), 0u) << m;
    for (auto& part : GetParam().message)
      EXPECT_NE(m.find(part), std::string::npos) << m << "\n  lacks: " << part;
  }
}

INSTANTIATE_TEST_SUITE_P(Framework, LoadErrors, ::testing::ValuesIn(kCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(LoadErrors, TheTestLevelLoads) { EXPECT_GT(load(testLibrary(), "testlevel.json"), 0u); }

}  // namespace

}  // namespace velmora::test
