/*
 * Feeds hand-built SDL events to an InputMapper and checks the game input or window command that
 * comes out. Helper functions zero an SDL_Event and fill in the fields of one event type; map then
 * returns a MappedEvent holding an optional input and a command. The mapper remembers window size,
 * the leading finger and focus between calls, so sequence tests keep one mapper while table cases
 * start with a fresh one. The last test covers the window's opening size, which needs no mapper.
 */
#include "platform/sdl/input_mapper.h"

#include <gtest/gtest.h>

#include "platform/sdl/window_app.h"

using namespace velmora;

namespace {

// The default source, 0, stands for a real mouse. Passing SDL_TOUCH_MOUSEID instead marks the
// event as one SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the pixel positions of the
// mouse events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event keyDown(SDL_Scancode sc, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event windowEvent(Uint8 what, int d1 = 0, int d2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = d1;
  e.window.data2 = d2;
  return e;
}

}  // namespace

// Each axis scales on its own by design size over window size. At 2294 wide, x 1147 becomes 1147 *
// 1147 / 2294 = 573.5 while y stays 600. A touch skips the window size: 0.5 * 1147 = 573.5 and
// 0.25 * 659 = 164.75, even in a 300 by 900 window.
TEST(SdlInput, PointerMapsThroughTheExactFitStretch) {
  struct Case {
    const char* what;
    int winW, winH;
    SDL_Event event;
    InputEvent::Kind kind;
    double x, y;
  } cases[] = {
      {"design-size window is one to one", 1147, 659, mouseButton(SDL_MOUSEBUTTONDOWN, 300, 200),
       InputEvent::Kind::Press, 300, 200},
      {"wide window stretches x only", 2294, 659, mouseButton(SDL_MOUSEBUTTONUP, 1147, 600),
       InputEvent::Kind::Release, 573.5, 600},
      {"small window scales both axes", 573, 329, mouseMotion(573, 329), InputEvent::Kind::Move, 1147, 659},
      {"touch uses the normalised position", 300, 900, finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
       InputEvent::Kind::Press, 573.5, 164.75},
  };
  for (auto& c : cases) {
    InputMapper m;
    m.setWindowSize(c.winW, c.winH);
    MappedEvent out = m.map(c.event);
    ASSERT_TRUE(out.input) << c.what;
    EXPECT_EQ(out.input->kind, c.kind) << c.what;
    EXPECT_NEAR(out.input->point.x, c.x, 1e-3) << c.what;
    EXPECT_NEAR(out.input->point.y, c.y, 1e-3) << c.what;
  }
}

TEST(SdlInput, OneFingerGivesOnePointerStream) {
  InputMapper m;
  // SDL reports the finger and then again as a synthesised mouse; only the finger counts.
  std::vector<SDL_Event> events = {
      finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f),   mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_TOUCH_MOUSEID),
      finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),  // a second finger is ignored
      finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERMOTION, 1, 0.2f, 0.1f),
      mouseMotion(200, 60, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
      finger(SDL_FINGERUP, 1, 0.2f, 0.1f),     mouseButton(SDL_MOUSEBUTTONUP, 200, 60, SDL_TOUCH_MOUSEID),
      finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),  // after the first lifts, a new finger leads
  };
  std::vector<InputEvent::Kind> kinds;
  for (auto& e : events) {
    if (auto out = m.map(e).input) kinds.push_back(out->kind);
  }
  using K = InputEvent::Kind;
  // Ten events leave four inputs: finger 1 going down, moving and lifting, then finger 2 going
  // down once no finger leads. Finger 2's earlier motion and lift must not move or end the stream
  // of finger 1.
  EXPECT_EQ(kinds, (std::vector<K>{K::Press, K::Move, K::Release, K::Press}));
}

TEST(SdlInput, OnlyTheLeftButtonPresses) {
  InputMapper m;
  EXPECT_FALSE(m.map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)).input);
  EXPECT_TRUE(m.map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_LEFT)).input);
}

TEST(SdlInput, KeysAndWindowCommands) {
  using C = MappedEvent::Command;
  // The key column counts only where input is true; elsewhere Key::Other is a filler. An event
  // gives either an input or a command here, so full-screen shortcuts do not also reach the game
  // as keys.
  struct Case {
    const char* what;
    SDL_Event event;
    bool input;
    Key key;
    C command;
  } cases[] = {
      {"escape is the back key", keyDown(SDL_SCANCODE_ESCAPE), true, Key::Back, C::None},
      {"AC back is the back key", keyDown(SDL_SCANCODE_AC_BACK), true, Key::Back, C::None},
      {"a letter is another key", keyDown(SDL_SCANCODE_A), true, Key::Other, C::None},
      {"a held key does not repeat", keyDown(SDL_SCANCODE_ESCAPE, KMOD_NONE, 1), false, Key::Other, C::None},
      {"F11 toggles full screen", keyDown(SDL_SCANCODE_F11), false, Key::Other, C::ToggleFullScreen},
      {"Alt+Enter toggles full screen", keyDown(SDL_SCANCODE_RETURN, KMOD_LALT), false, Key::Other,
       C::ToggleFullScreen},
      {"Enter alone is a key", keyDown(SDL_SCANCODE_RETURN), true, Key::Other, C::None},
      {"quit leaves", SDL_Event{SDL_QUIT}, false, Key::Other, C::Quit},
      {"exposed asks for a present", windowEvent(SDL_WINDOWEVENT_EXPOSED), false, Key::Other, C::Exposed},
  };
  for (auto& c : cases) {
    InputMapper m;
    MappedEvent out = m.map(c.event);
    EXPECT_EQ(out.input.has_value(), c.input) << c.what;
    // Both sides are tested so that a mismatch, already reported above, does not lead to reading
    // an empty optional.
    if (out.input && c.input) {
      EXPECT_EQ(out.input->kind, InputEvent::Kind::Key) << c.what;
      EXPECT_EQ(out.input->key, c.key) << c.what;
    }
    EXPECT_EQ(out.command, c.command) << c.what;
  }
}

TEST(SdlInput, FocusChangesReportOnlyChanges) {
  InputMapper m;
  // A gain with no loss before it is no change, so it gives no input. The same holds for the
  // second loss below.
  EXPECT_FALSE(m.map(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).input) << "the game starts active";
  auto lost = m.map(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)).input;
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->kind, InputEvent::Kind::Deactivate);
  EXPECT_FALSE(m.map(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)).input);
  auto gained = m.map(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).input;
  ASSERT_TRUE(gained);
  EXPECT_EQ(gained->kind, InputEvent::Kind::Activate);
}

TEST(SdlInput, ResizeChangesTheMapping) {
  InputMapper m;
  // The event alone must update the size, as setWindowSize is not called here. Twice the design
  // size is 2294 by 1318, so a press at that corner has to land on the stage's far corner.
  EXPECT_EQ(m.map(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 2294, 1318)).command,
            MappedEvent::Command::Resized);
  auto p = m.map(mouseButton(SDL_MOUSEBUTTONDOWN, 2294, 1318)).input;
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->point.x, Stage::kWidth);
  EXPECT_DOUBLE_EQ(p->point.y, Stage::kHeight);
}

// A shrunk window takes 92 percent of the tighter side, and the other side follows from the
// aspect. A width of 1024 gives 942, and 942 * 659 / 1147 gives 541; a height of 600 gives 552,
// and 552 * 1147 / 659 rounds to 961.
TEST(SdlWindow, OpeningSizeFitsTheUsableArea) {
  struct Case {
    int usableW, usableH, w, h;
  } cases[] = {
      {1920, 1040, 1147, 659},  // room to spare: the design size
      {1024, 700, 942, 541},    // narrow: shrunk, aspect kept
      {1366, 600, 961, 552},    // short: shrunk by height
      {0, 0, 1147, 659},        // unknown display
  };
  for (auto& c : cases) {
    WindowSize s = fitWindowSize(c.usableW, c.usableH);
    EXPECT_EQ(s.w, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(s.h, c.h) << c.usableW << "x" << c.usableH;
    // Whole-pixel sizes cannot keep the ratio exactly, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(s.w) / s.h, Stage::kWidth / Stage::kHeight, 0.01);
  }
}
