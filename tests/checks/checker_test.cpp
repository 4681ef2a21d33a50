// The checker itself on small fixtures, one fault each: a stage made from a library in memory,
// surveyed as a level's state is, and a level spec whose panel holds a lock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "checks/level_covers.h"
#include "checks/lock_placement.h"
#include "checks/stage_survey.h"
#include "platform/behaviour_vocabulary.h"
#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/runtime.h"

namespace velmora::checks {
namespace {

// One row of the stage table. The last two fields have defaults, so a plain row gives only its
// name, its placements and the rules it should break; an empty rule list means that the survey
// must stay silent.
struct StageCase {
  const char* what;
  const char* children;  // placements of the surveyed clip "room"
  // Compared as a whole list, so both the number of findings and their order count.
  std::vector<Rule> expected;
  bool metHere = true;  // false: the named "tiny" and "small" are not met here (zoom room contents, whole)
  const char* blocker = nullptr;  // instance name of a blocker up on purpose
};

// The rules found, in order; `described` gets each finding as the report prints it.
std::vector<std::string> surveyRoom(const StageCase& c, std::vector<std::string>* described = nullptr) {
  // Each call builds its own runtime and library, so nothing carries over from one case to the
  // next. The case's placements are spliced into the children of "room", the room is put on the
  // stage, and the findings come back as rule names.
  Runtime rt;
  BehaviourVocabulary vocabulary;
  // The room starts with a pale rectangle of 1147 by 659, which gives each case the same opaque
  // ground behind its texts. "spot" and "tiny" are filled with alpha 00, so they act as invisible
  // hit areas of 60 and 30 units a side.
  loadLibraryText(rt.content(),
                  std::string(R"({"library": "t", "symbols": {
      "room": {"children": [{"shape": "rect", "w": 1147, "h": 659, "fill": "#F0F0F0"}, )") +
                      c.children + R"(]},
      "spot": {"children": [{"shape": "rect", "w": 60, "h": 60, "fill": "#FFFFFF00"}]},
      "tiny": {"children": [{"shape": "rect", "w": 30, "h": 30, "fill": "#FFFFFF00"}]}}})",
                  "t.json", vocabulary);
  auto room = std::dynamic_pointer_cast<Clip>(rt.content().create("room"));
  // The survey walks the runtime's stage, so the room has to be on it before surveyStage is
  // called.
  rt.setDisplayRoot(room);
  // A listener is what makes these clips wired controls. Other children, such as "lid" and
  // "stop_mc", get none and can only lie over a control.
  for (const char* name : {"hot", "tiny"}) {
    if (auto o = room->child(name)) o->addListener(EventType::MouseDown, {nullptr, "wired"}, [](Event&) {});
  }
  SurveyScope scope;
  // These two texts are the prefix that each described finding is checked for below.
  scope.level = "level0";
  scope.where = "s1";
  scope.subject = room.get();
  scope.pathFrom = room.get();
  // The scope keeps a bare pointer, which stays valid because the room owns the child for the
  // whole survey.
  if (c.blocker) scope.blockers.push_back(room->child(c.blocker).get());
  // Left unset in the other cases, so the rows that name "tiny" with and without this filter
  // differ in nothing else.
  if (!c.metHere)
    scope.metHere = [](const DisplayObject& o) { return o.name() != "tiny" && o.name() != "small"; };
  TextLayouts text;
  std::vector<std::string> rules;
  for (const Finding& f : surveyStage(rt.stage(), scope, text)) {
    // rfind with position 0 matches at the very start only, which makes it a prefix test.
    EXPECT_EQ(describe(f).rfind("level0 s1 ", 0), 0u) << describe(f);
    // Names are collected instead of enum values so that a failed comparison prints readable text.
    rules.push_back(ruleName(f.rule));
    if (described) described->push_back(describe(f));
  }
  return rules;
}

TEST(ContentChecker, EachFaultOnTheStageIsFound) {
  // Faulty rows stand beside near misses that must pass. A button of 40 by 60 fails on one side
  // alone, while the 60 by 60 spot passes. A caption of size 20 scaled by 0.5 comes out at 10 and
  // fails like the plain 11, while 16 passes. "screwdriver" is too wide for its box and breaks
  // inside the word, but "a red box" wraps at a space. An opaque cover over a caption is a fault
  // and a transparent one is not.
  const StageCase cases[] = {
      {"a fair control with a fair caption",
       R"({"name": "hot", "symbol": "spot", "x": 100, "y": 100},
          {"name": "b", "button": "rect", "w": 120, "h": 60, "x": 300, "y": 100, "fill": "#F0F0F0",
           "caption": "open", "captionSize": 18})",
       {}},
      {"a wired control too small",
       R"({"name": "tiny", "symbol": "tiny", "x": 100, "y": 100})",
       {Rule::ControlSize}},
      {"a button too small",
       R"({"name": "b", "button": "rect", "w": 40, "h": 60, "x": 100, "y": 100, "caption": "go", "captionSize": 16})",
       {Rule::ControlSize}},
      {"small but met only zoomed", R"({"name": "tiny", "symbol": "tiny", "x": 100, "y": 100})", {}, false},
      {"a control under a later picture",
       R"({"name": "hot", "symbol": "spot", "x": 100, "y": 100},
          {"name": "lid", "shape": "rect", "w": 80, "h": 80, "x": 90, "y": 90, "fill": "#F0F0F0"})",
       {Rule::ControlReach}},
      {"a control under a blocker that is up on purpose",
       R"({"name": "hot", "symbol": "spot", "x": 100, "y": 100},
          {"name": "stop_mc", "symbol": "spot", "x": 100, "y": 100})",
       {},
       true,
       "stop_mc"},
      {"a text over a control lets its press through",
       R"({"name": "hot", "symbol": "spot", "x": 100, "y": 100},
          {"text": "drawer", "x": 100, "y": 110, "w": 100, "h": 30, "size": 16})",
       {}},
      {"a caption too small",
       R"({"shape": "rect", "w": 200, "h": 60, "x": 100, "y": 100, "caption": "a drawer", "captionSize": 11})",
       {Rule::TextSize}},
      {"a caption scaled too small",
       R"({"shape": "rect", "w": 200, "h": 60, "x": 100, "y": 100, "scaleX": 0.5, "scaleY": 0.5,
           "caption": "a drawer", "captionSize": 20})",
       {Rule::TextSize}},
      {"a small caption met only zoomed",
       R"({"name": "small", "shape": "rect", "w": 200, "h": 60, "x": 100, "y": 100, "caption": "a drawer",
           "captionSize": 8})",
       {},
       false},
      {"black on a dark fill",
       R"({"shape": "rect", "w": 200, "h": 60, "x": 100, "y": 100, "fill": "#604030", "caption": "exit door: locked",
           "captionSize": 16})",
       {Rule::TextContrast}},
      {"a text field pale on the pale fill under it",
       R"({"text": "a note", "x": 100, "y": 100, "w": 200, "h": 30, "size": 16, "colour": "#C0C0C0"})",
       {Rule::TextContrast}},
      {"a word broken over two lines",
       R"({"shape": "rect", "w": 100, "h": 80, "x": 100, "y": 100, "caption": "screwdriver", "captionSize": 20})",
       {Rule::TextBrokenWord}},
      {"words wrapped between words",
       R"({"shape": "rect", "w": 110, "h": 80, "x": 100, "y": 100, "caption": "a red box", "captionSize": 20})",
       {}},
      {"a caption under a later opaque shape",
       R"({"shape": "rect", "w": 200, "h": 60, "x": 100, "y": 100, "caption": "opened keyhole", "captionSize": 16},
          {"name": "syringe", "shape": "rect", "w": 200, "h": 40, "x": 100, "y": 110, "fill": "#20A020"})",
       {Rule::TextCovered}},
      {"a caption under a transparent hit area",
       R"({"shape": "rect", "w": 200, "h": 60, "x": 100, "y": 100, "caption": "opened keyhole", "captionSize": 16},
          {"shape": "rect", "w": 200, "h": 60, "x": 100, "y": 100, "fill": "#20A02000"})",
       {}},
      {"text off the stage is not met",
       R"({"shape": "rect", "w": 200, "h": 60, "x": 100, "y": 1500, "caption": "parked", "captionSize": 8},
          {"name": "tiny", "symbol": "tiny", "x": 100, "y": -400})",
       {}},
  };
  for (const auto& c : cases) {
    // Adds the row's name to a failure message, since all rows share the same assertion.
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected;
    for (Rule r : c.expected) expected.push_back(ruleName(r));
    EXPECT_EQ(surveyRoom(c), expected);
  }
}

TEST(ContentChecker, ContrastFollowsRelativeLuminance) {
  // Colours are written with alpha in the top byte. Black on white is the largest ratio there is:
  // (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_NEAR(contrastRatio(0xFF000000, 0xFFFFFFFF), 21, 1e-9);
  EXPECT_NEAR(contrastRatio(0xFF777777, 0xFFFFFFFF), 4.48, 0.01);
  // The same pair as the dark fill row of the stage table, black text on #604030.
  EXPECT_NEAR(contrastRatio(0xFF604030, 0xFF000000), 2.27, 0.01);
}

TEST(ContentChecker, WordBreaksAreLinesThatStartInsideAWord) {
  // The numbers are the byte offsets at which lines start. Offset 7 falls between "screwdr" and
  // "iver", so that line start is reported.
  EXPECT_EQ(wordBreaks("screwdriver", {0, 7}), std::vector<int>{7});
  // Offset 6 is the "b" after a space, an ordinary wrap.
  EXPECT_EQ(wordBreaks("a red box", {0, 6}), std::vector<int>{});
  // Offset 5 follows the hyphen, where a line may end without breaking a word.
  EXPECT_EQ(wordBreaks("band-aid", {0, 5}), std::vector<int>{});
  // The accented letter takes bytes 3 and 4, so the "s" at 5 still continues a word; a test that
  // knew only ASCII letters would miss this break.
  EXPECT_EQ(wordBreaks("caf\xC3\xA9s", {0, 5}), std::vector<int>{5});
}

// A finding names an object by its caption, shortened when long, and never inside a character.
TEST(ContentChecker, AShortenedCaptionKeepsWholeCharacters) {
  std::string caption;
  for (int i = 0; i < 21; ++i) caption += "\xC3\xA9";  // 42 bytes; a cut at byte 37 would split one
  std::string children =
      R"({"name": "b", "button": "rect", "w": 40, "h": 60, "x": 100, "y": 100, "caption": ")" + caption +
      R"(", "captionSize": 16})";
  std::vector<std::string> described;
  // The button is 40 wide, so it yields a size finding whose description carries the caption. The
  // case keeps only a pointer to the children text, which therefore has to outlive the call.
  surveyRoom({"a small button with a long caption", children.c_str(), {}}, &described);
  // With no findings the loop below would pass without checking anything.
  ASSERT_FALSE(described.empty());
  // The first 36 bytes are 18 whole two-byte characters.
  const std::string named = " (\"" + caption.substr(0, 36) + "...\"): ";
  for (const std::string& d : described) EXPECT_NE(d.find(named), std::string::npos) << d;
}

// A lock inside the close-up panel of the item its solve consumes, and one that consumes another.
TEST(ContentChecker, ALockInsideItsItemsPanelIsFound) {
  // The two cases differ only in the panel's item. The consumer below takes item 3, so a panel for
  // 3 gives one finding and a panel for 4 gives none.
  struct Case {
    const char* what;
    int panelItem;
    size_t findings;
  } cases[] = {{"the panel of the consumed item", 3, 1}, {"the panel of another item", 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ContentSet content;
    BehaviourVocabulary vocabulary;
    // The vocabulary starts out empty, so the lock's kind is added before the library that uses it
    // is read.
    vocabulary.addKind("cellLock");
    // The lock lies two levels below the panel, inside "box", so it is found only by a search that
    // goes deeper than the panel's direct children.
    loadLibraryText(content, R"({"library": "level0", "symbols": {
        "level0": {"children": [{"name": "panel1_mc", "symbol": "panelArt"}]},
        "panelArt": {"children": [{"name": "box", "symbol": "boxArt"}]},
        "boxArt": {"children": [{"name": "lock", "symbol": "numberLock"}]},
        "numberLock": {"behaviour": {"kind": "cellLock", "consume": "freefun1"}}}})",
                    "level0.json", vocabulary, LibraryNames::Own);
    LevelSpec spec;
    PanelSpec panel;
    panel.panel = "panel1_mc";
    panel.item = c.panelItem;
    spec.panels.push_back(panel);
    spec.consumers.push_back({"solved", "latch", {3}});
    auto found = locksInTheirItemsPanels(content, *content.symbolOf("level0", "level0"), spec);
    // Stops the test on a wrong count, before the text of the first finding is compared.
    ASSERT_EQ(found.size(), c.findings);
    if (!found.empty()) {
      EXPECT_EQ(describe(found[0]),
                "level0 panel1_mc panel1_mc.box.lock (numberLock): lock-in-its-panel: its solve (freefun1) "
                "consumes item 3, whose close-up panel this is");
    }
  }
}

// What the level's own lists hide is a cover of the level, and so is what any symbol hides
// through `level:`; a prop hiding its own child is not, nor a path deeper than a level child.
TEST(ContentChecker, CoversAreLevelChildrenThatScriptsHide) {
  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's file.
  auto file =
      std::filesystem::path(testing::TempDir()) / ("velmora-covers-" + std::to_string(getpid()) + ".json");
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before coversOf opens it.
  std::ofstream(file) << R"({"library": "level0", "symbols": {
      "level0": {"behaviour": {"kind": "level", "rules": [{"then": [{"do": "hide", "target": "darklayer"}]}]},
                 "actions": {"s1": [{"do": "hide", "target": "box.lid"}]}},
      "lamp": {"actions": {"2": [{"do": "hide", "target": "level:curtain"}, {"do": "hide", "target": "bulb"}]}}}})";
  // "darklayer" comes from the level's own rule and "curtain" from the lamp through its level:
  // prefix. "box.lid" is too deep and "bulb" is the lamp's own child, so both are left out.
  EXPECT_EQ(coversOf(file), (std::set<std::string>{"curtain", "darklayer"}));
  std::filesystem::remove(file);
  // With the file gone, the answer is an empty set and not an error.
  EXPECT_TRUE(coversOf(file).empty());
}

}  // namespace
}  // namespace velmora::checks
