/*
 * Types key sequences on two keypads and checks the entry shown, the flag and the view. Each row
 * of kCases gets a fresh world, goes to the keypad's view, presses its keys in turn and compares
 * the end state. A last test leaves the view and returns, to show that no entry is carried over.
 */
#include "puzzles/code_keypad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shape.h"
#include "puzzle_world.h"

using namespace velmora;
using velmora::test::PuzzleWorld;

namespace {

struct KeypadCase {
  const char* name;
  const char* keypad;                // path from the level
  std::vector<std::string> presses;  // "5" is key g5, "clear" the clear key
  const char* entry;                 // the entry shown after the presses
  bool opens;
};

// 582 opens keypad and 41 opens shortpad. The entry 341 stays shut although it ends in 41, because
// the whole entry is compared.
const KeypadCase kCases[] = {
    {"RightCodeOpensOnTheThirdKey", "keypad", {"5", "8", "2"}, "582", true},
    {"TwoDigitsNeverOpen", "keypad", {"5", "8"}, "58", false},
    {"KeysPastTheThirdAddNothing", "keypad", {"5", "8", "1", "2", "2"}, "581", false},
    {"ClearBeforeAnyKeyDoesNothing", "keypad", {"clear", "5"}, "5", false},
    {"ClearEmptiesAWrongEntry", "keypad", {"5", "8", "1", "clear", "5", "8", "2"}, "582", true},
    {"ClearThenFewerKeys", "keypad", {"9", "clear"}, "", false},
    {"ShortCodeOpensAsSoonAsTyped", "shortpad", {"4", "1"}, "41", true},
    {"ShortCodeComparedWholeEntry", "shortpad", {"3", "4", "1"}, "341", false},
};

class CodeKeypads : public testing::TestWithParam<KeypadCase> {};

TEST_P(CodeKeypads, AppendsClearsAndComparesAfterEveryKey) {
  const KeypadCase& c = GetParam();
  PuzzleWorld world({"keypad"}, "keypadLevel");
  world.go("s25");
  world.wait(20);
  const std::string pad = c.keypad;
  for (const auto& p : c.presses) {
    if (world.level->currentLabel() != "s25") break;  // the keypad has left with its view
    // "5" becomes the path keypad.g5 and "clear" becomes keypad.clear_mc.
    world.tap(pad + "." + (p == "clear" ? std::string("clear_mc") : "g" + p));
  }
  EXPECT_EQ(world.level->flag("phh1"), c.opens);
  EXPECT_EQ(world.level->currentLabel(), c.opens ? "bg1" : "s25");
  // Opening moves the level to another view, so the entry can be read only for rows that stay
  // shut.
  if (!c.opens) {
    auto text = std::dynamic_pointer_cast<TextField>(world.at(pad + ".swp_txt"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), c.entry);
    EXPECT_FALSE(text->pointerEnabled());
  }
  EXPECT_TRUE(world.level->strays.empty());
}

INSTANTIATE_TEST_SUITE_P(Keypad, CodeKeypads, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KeypadCase>& p) {
                           return std::string(p.param.name);
                         });

// A new showing of the keypad starts with an empty entry and its count at 0.
TEST(CodeKeypad, EachShowingStartsEmpty) {
  PuzzleWorld world({"keypad"}, "keypadLevel");
  world.go("s25");
  world.wait(20);
  // Three wrong digits fill the entry. If they or their count survived the change of view, the
  // next keys would add nothing and 582 could not open it.
  for (const char* key : {"keypad.g5", "keypad.g8", "keypad.g1"}) world.tap(key);
  world.go("bg1");
  world.go("s25");
  world.wait(20);
  auto text = std::dynamic_pointer_cast<TextField>(world.at("keypad.swp_txt"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "");
  for (const char* key : {"keypad.g5", "keypad.g8", "keypad.g2"}) world.tap(key);
  EXPECT_TRUE(world.level->flag("phh1"));
}

}  // namespace
