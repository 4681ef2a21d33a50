// The door keypad of level 1: its step rules, the timing and length of the check, and the fresh
// entry at each showing of the keypad view.
#include <string>
#include <vector>

#include "level1_fixture.h"
#include "levels/level1/keypad.h"

namespace velmora::test {
namespace {

const std::vector<int> kCode = {4, 7, 1, 9, 3, 6};

// The keys serve as the expected display too, since a press adds its digit even when that digit is
// wrong.
struct StepCase {
  const char* name;
  std::string keys;
  std::array<bool, 6> steps;
};

class KeypadSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(KeypadSteps, FollowOrderedDigits) {
  auto rules = KeypadRules::make(kCode);
  // ASSERT ends the test here if the code was refused, before rules is dereferenced below.
  ASSERT_TRUE(rules);
  KeypadEntry e;
  for (char c : GetParam().keys) rules->press(e, c - '0');
  EXPECT_EQ(e.steps, GetParam().steps);
  EXPECT_EQ(e.display, GetParam().keys);
}

// A step goes on when its digit is pressed with the step before it already on. In 47196 the 6
// comes before the 3, so step 6 stays off and the first four steps are kept. In 47192 the 2 is not
// in the code and clears them all. In 9994 the 9s set nothing, having no step before them, and the
// 4 sets step 1. A repeated digit leaves its step on.
INSTANTIATE_TEST_SUITE_P(
    Keypad, KeypadSteps,
    ::testing::Values(
        StepCase{"WholeCode", "471936", {true, true, true, true, true, true}},
        StepCase{"OutOfOrderLeavesFlags",
                 "4719"
                 "6",
                 {true, true, true, true, false, false}},
        StepCase{"OutsideDigitClearsAll", "47192", {false, false, false, false, false, false}},
        StepCase{"LaterDigitFirstSetsNothing", "7", {false, false, false, false, false, false}},
        StepCase{"FirstDigitAlwaysSetsStepOne", "9994", {true, false, false, false, false, false}},
        StepCase{"DoubledDigitsStillReachTheEnd", "44771199336", {true, true, true, true, true, true}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// In turn: five digits, a repeated 5, and a 10 that no single key can enter.
TEST(Keypad, RefusesCodesThatAreNotSixDistinctDigits) {
  EXPECT_FALSE(KeypadRules::make({1, 2, 3, 4, 5}));
  EXPECT_FALSE(KeypadRules::make({1, 2, 3, 4, 5, 5}));
  EXPECT_FALSE(KeypadRules::make({1, 2, 3, 4, 5, 10}));
}

class KeypadView : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentSet& c = s.rt.content();
    std::vector<Placement> keys;
    for (int d = 0; d <= 9; ++d) keys.push_back(part("b" + std::to_string(d)));
    // In this pad b11 is the key without a listener and b12 the one that empties the entry.
    keys.push_back(part("b11"));
    keys.push_back(part("b12"));
    // Filled in by hand because part makes only shapes and symbol children, not text fields.
    Placement display;
    display.name = "passWordTxt";
    display.kind = Placement::Kind::Text;
    display.textW = 200, display.textH = 40;
    keys.push_back(display);
    auto pad = makeSymbol(c, "pad", 1, keys, {}, {{"code", kCode}});
    // The factory keeps its own reference to the pad symbol and makes a new Keypad at each call.
    c.registerClass("pad", [pad](SymbolPtr) {
      return std::make_shared<Keypad>(pad, Keypad::read(pad->params, ValidationContext("test")));
    });
    // The pad exists on frame 1 only, so going to zs8 or bg2 takes it off the stage. Content and
    // class have to be ready before start below.
    makeSymbol(c, "lvl", 3, {part("keypad", "pad", 1, 1)}, {{"zs7", 1}, {"zs8", 2}, {"bg2", 3}});
    s.start("lvl");
    // The check needs this flag on; the test of a refused code turns it off again.
    s.level->setField("dummyVar13", true);
  }
  void type(const std::string& keys) {
    for (char k : keys) s.click(std::string("keypad.b") + k);
  }
  std::string display() {
    return std::static_pointer_cast<TextField>(s.level->find("keypad.passWordTxt"))->text();
  }

  Level1Stage s;
};

TEST_F(KeypadView, Keypad_CodeAcceptedThreeHundredMsAfterTheSixthKey) {
  type("471936");
  EXPECT_EQ(display(), "471936");
  // Waiting 299 ms and then 1 ms pins the delay from both sides.
  s.wait(299);
  EXPECT_EQ(s.level->currentLabel(), "zs7");
  s.wait(1);
  EXPECT_EQ(s.level->currentLabel(), "zs8");
  EXPECT_TRUE(s.level->flagOn("d23"));
  EXPECT_TRUE(s.level->flagOn("dummyVar14"));
}

// The extra 6 leaves all six steps on, as its own step follows step 5, so it is the length of
// seven that makes the check refuse. The 1000 ms cover a check due 300 ms after either key.
TEST_F(KeypadView, Keypad_SeventhKeyWithinTheDelayRejects) {
  type("471936");
  s.wait(200);
  type("6");
  s.wait(1000);
  EXPECT_EQ(s.level->currentLabel(), "zs7");
  EXPECT_FALSE(s.level->flagOn("d23"));
}

TEST_F(KeypadView, Keypad_CodeBeforeTheGloveRuleIsNotAccepted) {
  s.level->setField("dummyVar13", false);
  type("471936");
  s.wait(400);
  EXPECT_FALSE(s.level->flagOn("d23"));
  s.level->setField("dummyVar13", true);
  // This empties the display and clears the steps. Without it the second typing would make twelve
  // digits, and the length would be wrong.
  s.click("keypad.b12");
  EXPECT_EQ(display(), "");
  EXPECT_FALSE(s.level->flagOn("codeStep1"));
  type("471936");
  s.wait(300);
  EXPECT_TRUE(s.level->flagOn("d23"));
}

// The digits 47193 set steps 1 to 5, so if they outlived the visit a single 6 would finish the
// code.
TEST_F(KeypadView, Keypad_ReenteringTheViewStartsAFreshEntry) {
  type("47193");
  s.level->gotoAndStop("bg2");
  s.wait(400);
  s.level->gotoAndStop("zs7");
  EXPECT_EQ(display(), "");
  EXPECT_FALSE(s.level->flagOn("codeStep5"));
  EXPECT_FALSE(s.level->flagOn("codeStep1"));
  // The last digit alone no longer completes what the earlier visit typed.
  type("6");
  s.wait(400);
  EXPECT_FALSE(s.level->flagOn("codeStep6"));
  EXPECT_EQ(s.level->currentLabel(), "zs7");
}

// The view is left 100 ms after the sixth key, so the check falls due while bg2 shows. It must
// neither set d23 nor pull the level over to zs8.
TEST_F(KeypadView, Keypad_CheckAfterLeavingTheViewDoesNothing) {
  type("471936");
  s.wait(100);
  s.level->gotoAndStop("bg2");
  s.wait(400);
  EXPECT_FALSE(s.level->flagOn("d23"));
  EXPECT_EQ(s.level->currentLabel(), "bg2");
}

// The live key b3 is tested as well, to show that hasListeners can tell the two apart.
TEST_F(KeypadView, Keypad_DeadKeyHasTheHandCursorAndNoListener) {
  auto dead = s.level->find("keypad.b11");
  EXPECT_TRUE(dead->handCursor());
  EXPECT_FALSE(dead->hasListeners(EventType::Click));
  EXPECT_TRUE(s.level->find("keypad.b3")->hasListeners(EventType::Click));
}

}  // namespace
}  // namespace velmora::test
