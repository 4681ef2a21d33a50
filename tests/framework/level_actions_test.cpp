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
