#include "level_fixture.h"

namespace velmora::test {

using SceneClips = LevelTest;

TEST_F(SceneClips, TapStepSetsItsFlagAndMoves) {
  go("s2");
  tap("lidbox.lid");
  EXPECT_TRUE(flag("ph3"));
  EXPECT_EQ(clip("lidbox")->currentFrame(), 2);
}

TEST_F(SceneClips, TwinHidesTakenPickupsOnItsFrame) {
  take(12);
  go("s1");
  go("bg1");
  EXPECT_EQ(clip("shelf")->currentFrame(), 2);
  EXPECT_FALSE(at("shelf.object12")->visible());
  EXPECT_EQ(at("shelf.object12")->listenerCount(EventType::MouseDown), 0u);
}

// The step that was pending moves the clip; the clip, off the stage, schedules no further step.
TEST_F(SceneClips, StepsOfADetachedClipMoveOnlyTheClip) {
  takeAll({1});
  go("s1");
  tapObject(*lv().icon(1));
  tap("hitobj1");
  auto prop = clip("prop");
  go("bg1");  // leaves s1: the prop is detached with its steps pending
  ASSERT_FALSE(prop->onStage());
  wait(0);  // the room's start step
  at("stop_mc")->setVisible(true);
  wait(600);
  EXPECT_EQ(prop->currentFrame(), 3);
  EXPECT_TRUE(at("stop_mc")->visible());
  EXPECT_FALSE(flag("ph1"));
}

TEST_F(SceneClips, WidgetSolveSetsTheFlagThenConsumesThenMovesOn) {
  takeAll({4, 10, 9});
  go("s2");
  go("s3");
  tap("lock.btn");
  EXPECT_FALSE(flag("opencode"));
  wait(299);
  EXPECT_FALSE(flag("opencode"));
  wait(1);
  EXPECT_TRUE(flag("opencode"));
  EXPECT_TRUE(flag("fr1")) << "the consuming step saw the solved flag";
  EXPECT_EQ(bar(), std::vector<int>{9});
  EXPECT_EQ(lv().currentLabel(), "s2");
}

// Leaving the lock's view within the solve delay: the solve still completes against the level,
// and its jump takes the level from the view the player went back to.
TEST_F(SceneClips, WidgetLeftWithinItsSolveDelayStillSolvesAgainstItsLevel) {
  takeAll({4, 10, 9});
  go("s2");
  go("s3");
  tap("lock.btn");
  go("bg1");
  ASSERT_FALSE(at("lock"));
  wait(300);
  EXPECT_TRUE(flag("opencode"));
  EXPECT_TRUE(flag("fr1"));
  EXPECT_EQ(bar(), std::vector<int>{9});
  EXPECT_EQ(lv().currentLabel(), "s2");
}

// Once the level itself has left the host, or another level is the current one, the late solve
// touches nothing.
TEST_F(SceneClips, WidgetSolveDoesNothingOnceItsLevelIsNoLongerCurrent) {
  for (bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "level removed" : "another level current");
    show("level50");
    takeAll({4, 10, 9});
    go("s2");
    go("s3");
    tap("lock.btn");
    go("bg1");
    if (removed) {
      shell->removeChild(level);
    } else {
      shell->level = std::make_shared<Clip>();
    }
    wait(300);
    EXPECT_FALSE(flag("opencode"));
    EXPECT_FALSE(flag("fr1"));
    EXPECT_EQ(bar().size(), 3u);
    EXPECT_EQ(lv().currentLabel(), "bg1");
  }
}

TEST_F(SceneClips, WidgetGateIsReadAtTheTap) {
  takeAll({4, 10});
  go("s2");
  go("s3");
  tap("lock.btn");
  wait(300);
  EXPECT_FALSE(flag("opencode"));
}

// The test level's scanner with two runs, 2 to 4 and 6 to 8, the first step of the second
// quicker.
class SteppedRuns : public LevelTest {
 public:
  void SetUp() override {
    auto doc = testLevelDoc();
    auto& prop = doc["symbols"]["stepProp"];
    prop["frames"] = 8;
    prop["behaviour"] =
        nlohmann::json::parse(R"({"kind": "stepped", "runs": [[2, 4], [6, 8]], "delays": {"6": 100}})");
    showLibrary(doc, "runs.json");
  }
};

TEST_F(SteppedRuns, EachRunStepsToItsLastFrameAndStopsThere) {
  go("s1");
  auto prop = clip("prop");
  prop->gotoAndStop(2);
  wait(600);
  EXPECT_EQ(prop->currentFrame(), 4);
  EXPECT_TRUE(flag("ph1")) << "frame 4's own actions ran";
  wait(1000);
  EXPECT_EQ(prop->currentFrame(), 4);
  prop->gotoAndStop(6);
  wait(100);
  EXPECT_EQ(prop->currentFrame(), 7);
  wait(300);
  EXPECT_EQ(prop->currentFrame(), 8);
  wait(1000);
  EXPECT_EQ(prop->currentFrame(), 8);
}

}  // namespace velmora::test
