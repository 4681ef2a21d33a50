// The actions the later levels add to the vocabulary, each run on the framework's test level
// as one of its own scripts would run them, plus the ways content can get them wrong.
#include <memory>

#include "framework/action_compiler.h"
#include "framework/action_runner.h"
#include "level_fixture.h"

namespace velmora::test {

using nlohmann::json;

class LevelActions : public LevelTest {
 public:
  // Compiles `actions` against the level's names and runs them as `self` (the level when null).
  void run(const json& actions, Clip* self = nullptr) {
    auto list = std::make_shared<ActionList>(compileActions(actions, env()));
    Exec e;
    e.self = self ? self : level.get();
    e.level = levelFor(*e.self);
    e.owner = list;
    runActions(*list, e);
  }
  CompileEnv env() { return CompileEnv{ValidationContext("test.json", "actions"), &lv().spec().names}; }
};

TEST_F(LevelActions, TweenMovesItsTargetAndRunsThenWhenItEnds) {
  run(json::parse(R"([{"do": "tween", "target": "stop_mc", "x": 100, "y": 40, "alpha": 0.5,
                        "scaleX": 2, "scaleY": 3, "seconds": 1,
                        "then": [{"do": "set", "flag": "ph5"}]}])"));
  auto o = at("stop_mc");
  wait(500);
  EXPECT_GT(o->x(), 0);
  EXPECT_LT(o->x(), 100);
  EXPECT_FALSE(flag("ph5"));
  wait(600);
  EXPECT_DOUBLE_EQ(o->x(), 100);
  EXPECT_DOUBLE_EQ(o->y(), 40);
  EXPECT_DOUBLE_EQ(o->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(o->scaleX(), 2);
  EXPECT_DOUBLE_EQ(o->scaleY(), 3);
  EXPECT_TRUE(flag("ph5"));
}

// A tween started by a clip that then leaves the stage runs to its end, and its completion
// changes the clip but nothing of the level (the detach rule).
TEST_F(LevelActions, TweenOfADetachedClipEndsWithoutReachingTheLevel) {
  auto prop = clip("roomprop");
  run(json::parse(R"([{"do": "tween", "x": 300, "seconds": 0.5,
                        "then": [{"do": "goto", "frame": 2}, {"do": "set", "flag": "ph5"}]}])"),
      prop.get());
  go("s1");
  ASSERT_FALSE(prop->onStage());
  wait(600);
  EXPECT_DOUBLE_EQ(prop->x(), 300);
  EXPECT_EQ(prop->currentFrame(), 2);
  EXPECT_FALSE(flag("ph5"));
}

TEST_F(LevelActions, PageStopsTheLevelsClockThenLeavesForThePage) {
  shell->calls.clear();
  run(json::parse(R"([{"do": "page", "label": "levelpage"}])"));
  EXPECT_EQ(shell->calls, (std::vector<std::string>{"stopClock50", "gotoPage levelpage"}));
  shell->calls.clear();
  shell->removeChild(level);
  run(json::parse(R"([{"do": "page", "label": "levelpage"}])"));
  EXPECT_TRUE(shell->calls.empty()) << "a level off the stage reaches no shell";
}

// The list as it stands: a push is read at once, and an entry past the end is no entry at all.
TEST_F(LevelActions, PushAppendsToARunTimeListThatReadersSeeAsItStands) {
  EXPECT_EQ(lv().listEntry("pusharray", 3), std::nullopt);
  run(json::parse(R"([{"do": "push", "list": "pusharray", "value": 9},
                      {"if": "ph5", "do": "push", "list": "pusharray", "value": 7}])"));
  EXPECT_EQ(lv().listEntry("pusharray", 3), std::optional<double>(9));
  EXPECT_EQ(lv().listEntry("pusharray", 4), std::nullopt) << "the guarded push did not run";
  EXPECT_EQ(lv().field("pusharray"), std::optional<Value>(Value(std::string("3,1,4,9"))));
  show("level50");
  EXPECT_EQ(lv().listEntry("pusharray", 3), std::nullopt) << "a new scene starts from the declared list";
}

// The action's close is the close button's: the same steps, once, and only for the open panel.
TEST_F(LevelActions, ClosePanelRunsTheCloseOfTheOpenPanelOnly) {
  const json close = json::parse(R"([{"do": "closePanel", "panel": "panel1_mc"}])");
  takeAll({5, 8});
  run(close);  // nothing is open
  EXPECT_TRUE(lv().icon(5)->visible());
  tapObject(*lv().icon(8));  // opens panel 2
  ASSERT_TRUE(flag("panelvar1"));
  run(close);  // another panel is open
  EXPECT_TRUE(flag("panelvar1"));
  tapObject(*lv().icon(8));
  tapObject(*at("panel2_mc.close2"));
  wait(500);
  tapObject(*lv().icon(5));  // opens panel 1
  wait(1000);
  run(close);
  EXPECT_FALSE(shell->child("ophide")->visible());
  EXPECT_TRUE(flag("panelvar1")) << "open until the shrink ends";
  wait(200);
  run(close);  // again during the shrink: it takes over, the close steps still run once
  wait(500);
  EXPECT_FALSE(flag("panelvar1"));
  EXPECT_FALSE(at("panel_stop")->visible());
  EXPECT_DOUBLE_EQ(at("panel1_mc")->y(), 1500);
  EXPECT_TRUE(lv().icon(5)->visible()) << "the close rule showed the icon again";
  tapObject(*at("panel1_mc.close1"));
  run(close);
  EXPECT_FALSE(flag("panelvar1"));
}

// A slide close ends at once: a second click while the panel slides out runs no second close.
TEST_F(LevelActions, ASecondClickOnAClosingSlidePanelDoesNothing) {
  takeAll({8});
  tapObject(*lv().icon(8));
  wait(500);
  tapObject(*at("panel2_mc.close2"));
  ASSERT_FALSE(flag("panelvar1"));
  lv().retain(8);
  tapObject(*at("panel2_mc.close2"));
  EXPECT_FALSE(lv().icon(8)->visible()) << "the close rule's showIcon ran again";
}

// The test level with actions on taking a pickup.
class OnTakeLevel : public LevelActions {
 public:
  void SetUp() override {
    json doc = testLevelDoc();
    doc["symbols"]["testlevel"]["behaviour"]["onTake"] = json::parse(R"([
        {"if": "n1 & n2", "do": "consumeOnce", "latch": "a5", "item": 3},
        {"if": "n1", "do": "goto", "target": "icon", "frame": 2},
        "clearGlow"])");
    showLibrary(doc, "ontake.json");
  }
};

// onTake runs as each pickup is taken: after its taken flag, before its icon is stored, with
// the taken item in hand; the selection stays.
TEST_F(OnTakeLevel, RunsAfterTheTakenFlagAndBeforeTheIconIsStored) {
  takeAll({3, 1});
  EXPECT_EQ(bar(), (std::vector<int>{3, 1}));
  EXPECT_EQ(std::dynamic_pointer_cast<Clip>(lv().icon(1))->currentFrame(), 2) << "item 1 was in hand";
  EXPECT_EQ(std::dynamic_pointer_cast<Clip>(lv().icon(3))->currentFrame(), 1) << "n1 was not yet set";
  tapObject(*lv().icon(1));
  ASSERT_TRUE(lv().icon(1)->glow());
  take(2);
  EXPECT_EQ(bar(), (std::vector<int>{1, 2})) << "item 3 left the bar before item 2 was stored";
  EXPECT_EQ(refid(2), 2);
  EXPECT_TRUE(flag("a5"));
  EXPECT_FALSE(lv().icon(1)->glow());
  EXPECT_EQ(lv().selected(), lv().icon(1)) << "the selection stays";
}

// The interval whose id a level field holds stops at once when a clip of the level owns it; no
// id, a stale one or an interval of no level clip does nothing.
TEST_F(LevelActions, StopIntervalClearsTheLevelsIntervalWhoseIdTheFieldHolds) {
  int ticks = 0, clock = 0;
  int id = rt.scheduler().setInterval(
      100, [&ticks] { ++ticks; }, at("roomprop").get());
  int shellClock = rt.scheduler().setInterval(
      100, [&clock] { ++clock; }, shell.get());
  wait(100);
  ASSERT_EQ(ticks, 1);
  const json stop = json::parse(R"([{"do": "stopInterval", "field": "cnt"}])");
  run(stop);  // cnt is 0
  wait(100);
  EXPECT_EQ(ticks, 2);
  lv().setNumber("cnt", id);
  run(stop);
  wait(500);
  EXPECT_EQ(ticks, 2);
  run(stop);  // cleared already
  lv().setNumber("cnt", -5);
  run(stop);
  lv().setNumber("cnt", shellClock);
  run(stop);
  wait(100);
  EXPECT_EQ(clock, 8) << "the shell's interval runs on";
}

// A clip wires itself to answer a click, without a hand cursor, and a click opens a link: a
// press released elsewhere opens nothing.
TEST_F(LevelActions, AClipWiresItselfForAClickThatOpensALink) {
  auto prop = clip("roomprop");
  run(json::parse(R"([{"do": "wire", "handler": "tap", "event": "click", "cursor": false,
                        "on": [{"do": "openLink", "link": "social"}]}])"),
      prop.get());
  EXPECT_FALSE(prop->handCursor());
  shell->calls.clear();
  Point c = centre(*prop);
  rt.queueInput({InputEvent::Kind::Press, c});
  rt.queueInput({InputEvent::Kind::Release, {c.x + 400, c.y + 400}});
  rt.advanceFrames(1);
  EXPECT_TRUE(shell->calls.empty());
  tapObject(*prop);
  EXPECT_EQ(shell->calls, std::vector<std::string>{"openLink social"});
}

struct BadAction {
  const char* name;
  const char* action;
  const char* message;
};

const BadAction kBadActions[] = {
    {"TweenWithoutProperty", R"({"do": "tween", "target": "stop_mc", "seconds": 1})",
     "needs at least one of"},
    {"TweenWithoutSeconds", R"({"do": "tween", "target": "stop_mc", "x": 1})", "needs \"seconds\""},
    {"TweenOfRotation", R"({"do": "tween", "rotation": 90, "seconds": 1})", "unknown key \"rotation\""},
    {"TweenNegativeSeconds", R"({"do": "tween", "x": 1, "seconds": -1})", "must be 0..600 seconds"},
    {"PageWithoutLabel", R"({"do": "page"})", "needs \"label\""},
    {"PushUnknownList", R"({"do": "push", "list": "nolist", "value": 1})", "unknown list \"nolist\""},
    {"PushWithoutValue", R"({"do": "push", "list": "pusharray"})", "needs \"value\""},
    {"OpenLinkOfNoKey", R"({"do": "openLink", "link": "shop"})", "unknown link \"shop\""},
    {"WireForADoubleTap", R"({"do": "wire", "handler": "back", "event": "double"})",
     "must be \"press\" or \"click\""},
    {"ClosePanelWithoutPanel", R"({"do": "closePanel"})", "needs \"panel\""},
};

class BadLevelActions : public LevelActions, public ::testing::WithParamInterface<BadAction> {};

TEST_P(BadLevelActions, FailWithAMessageThatNamesTheEntry) {
  try {
    compileActions(json::array({json::parse(GetParam().action)}), env());
    FAIL() << "compiled";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("test.json: actions[0]"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, BadLevelActions, ::testing::ValuesIn(kBadActions),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace velmora::test
