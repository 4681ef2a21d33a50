/*
 * Drives the shown level through taps and direct label changes, then checks where it stands: its
 * current label, its stack of labels to go back to, its flags and its listener counts. What the
 * level asks of its surroundings is read from the fake shell's ordered call list. Each test gets a
 * fresh fixture with the level in its room, "bg1". Steps the level defers run only when a test
 * calls wait, so checks before and after a wait can differ.
 */
#include "level_fixture.h"

namespace velmora::test {

using Navigation = LevelTest;

TEST_F(Navigation, FirstStartDoesItsOneTimeWorkOnce) {
  EXPECT_TRUE(flag("gameStart"));
  EXPECT_EQ(shell->calls, std::vector<std::string>{"startClock50"});
  EXPECT_FALSE(shell->root()->child("ophide")->visible());
  EXPECT_FALSE(at("panel_stop")->visible());
  EXPECT_EQ(lv().icon(1)->listenerCount(EventType::MouseDown), 1u);
  go("s1");
  // Coming back enters the room a second time, and the wait lets any deferred start step run
  // before the counts are compared.
  tap("backbtn");
  wait(0);
  EXPECT_EQ(lv().currentLabel(), "bg1");
  EXPECT_EQ(shell->calls, std::vector<std::string>{"startClock50"});
  EXPECT_EQ(lv().icon(1)->listenerCount(EventType::MouseDown), 1u);
}

TEST_F(Navigation, BackReturnsToParentAndJumpsLeaveEntriesBelow) {
  tap("hit2");
  EXPECT_EQ(lv().currentLabel(), "s2");
  tap("hita2");
  EXPECT_EQ(lv().currentLabel(), "s4");
  tap("backbtn");
  EXPECT_EQ(lv().currentLabel(), "s2");
  tap("backbtn");
  EXPECT_EQ(lv().currentLabel(), "bg1");
  // Two steps in and two back still leave one "bg1" entry, so the next hotspot makes it two.
  EXPECT_EQ(lv().backArray(), std::vector<std::string>{"bg1"});
  tap("hit1");
  EXPECT_EQ(lv().backArray(), (std::vector<std::string>{"bg1", "bg1"}));
  tap("backbtn");
  EXPECT_EQ(lv().currentLabel(), "bg1");
}

TEST_F(Navigation, BackWithEmptyStackDoesNothing) {
  go("s2");
  Event e;
  e.currentTarget = at("backbtn").get();
  lv().backfun(e);
  lv().backfun(e);
  EXPECT_EQ(lv().currentLabel(), "bg1");
  lv().backfun(e);
  EXPECT_EQ(lv().currentLabel(), "bg1");
}

// A second listener on the same control would answer one tap twice.
TEST_F(Navigation, WiringAgainAtEveryEntryAddsNoListener) {
  for (int i = 0; i < 3; ++i) {
    go("s1");
    go("bg1");
  }
  EXPECT_EQ(at("hit1")->listenerCount(EventType::MouseDown), 1u);
  EXPECT_EQ(at("next_inv")->listenerCount(EventType::MouseDown), 1u);
}

TEST_F(Navigation, HooksRunByName) {
  go("s2");
  EXPECT_EQ(hookCalls, 1);
}

TEST_F(Navigation, StartBlockerRuleAndOnceOnlyRoomStep) {
  EXPECT_FALSE(at("stop_mc")->visible());
  // ph2 is set away from the room because the room's steps read it on entry.
  lv().setFlag("ph2", true);
  go("s1");
  go("bg1");  // the room sets phx and plays the mover, whose frame 2 shows the blocker
  EXPECT_TRUE(flag("phx"));
  EXPECT_TRUE(at("stop_mc")->visible());
  wait(0);  // startGame's rule then hides it
  EXPECT_FALSE(at("stop_mc")->visible());
  rt.advanceFrames(5);
  EXPECT_EQ(clip("mover")->currentFrame(), 5);
  // With phx already set, this entry must not replay the mover.
  go("s1");
  go("bg1");
  EXPECT_EQ(clip("mover")->currentFrame(), 5);
  EXPECT_FALSE(clip("mover")->isPlaying());
}

// Every test that holds runs its sends in order: the prop passes through frame 4, whose script
// runs, and stays on frame 5 of the later test.
TEST_F(Navigation, RestoreRunsTheSendsOfEveryTestThatHoldsInOrder) {
  lv().setFlag("use1", true);
  lv().setFlag("ph1", true);
  go("s1");
  go("bg1");
  EXPECT_EQ(clip("roomprop")->currentFrame(), 5);
  EXPECT_TRUE(flag("ph4")) << "the earlier send ran the prop's frame 4";
  // Clearing ph4 shows that the next entry sets it anew; without ph1 only the send to frame 4
  // remains.
  lv().setFlag("ph4", false);
  lv().setFlag("ph1", false);
  go("s2");
  go("bg1");
  EXPECT_EQ(clip("roomprop")->currentFrame(), 4);
  EXPECT_TRUE(flag("ph4"));
}

TEST_F(Navigation, FlagsAndFieldsReadByName) {
  // An unset flag reads as false, which differs from the empty result for an undeclared name.
  EXPECT_EQ(lv().field("n2"), std::optional<Value>(false));
  EXPECT_TRUE(lv().setField("n2", true));
  EXPECT_EQ(lv().field("n2"), std::optional<Value>(true));
  EXPECT_TRUE(lv().setField("cnt", 3.0));
  EXPECT_EQ(num("cnt"), 3);
  EXPECT_FALSE(lv().field("nope").has_value());
}

TEST_F(Navigation, LevelEndRunsScoreThenIncThenThePageAfterItsDelay) {
  lv().setFlag("opencode", true);
  go("s2");
  go("s4");
  ASSERT_EQ(clip("exitdoor")->currentFrame(), 2);
  tap("exitdoor.knob");
  EXPECT_TRUE(at("stop_mc")->visible());
  EXPECT_FALSE(at("backbtn")->visible());
  EXPECT_FALSE(shell->child("options")->visible());
  EXPECT_EQ(shell->calls, (std::vector<std::string>{"startClock50", "scoreFunc50", "incFunc"}));
  // The page call is due at 300: after 299 there are still three calls, and one more brings the
  // fourth.
  wait(299);
  EXPECT_EQ(shell->calls.size(), 3u);
  wait(1);
  EXPECT_EQ(shell->calls.back(), "gotoPage escapepage");
}

TEST_F(Navigation, DetachedLevelsLateStepsReachNoShell) {
  lv().setFlag("opencode", true);
  go("s2");
  go("s4");
  tap("exitdoor.knob");
  // The level leaves the shell while its page step is still pending, so the wait crosses that
  // delay with no shell to reach.
  shell->removeChild(level);
  wait(300);
  EXPECT_NE(shell->calls.back(), "gotoPage escapepage");
}

}  // namespace velmora::test
