/*
 * Turns each SDL event into at most one input event in stage units, or one command for the window
 * loop. Events are sorted by type in map, with keys and window changes handed to their own
 * helpers. Every pointer event that gets through also updates the position that pointer() reports.
 * Mouse positions are scaled by the last window size set, so that size must be current before a
 * mouse event is mapped.
 */
#include "platform/sdl/input_mapper.h"

namespace velmora {

void InputMapper::setWindowSize(int w, int h) {
  // A zero or negative size leaves the old one in place, because fromWindow divides by both.
  if (w > 0 && h > 0) w_ = w, h_ = h;
}

// Exact fit: each axis stretches on its own, top-left origin.
Point InputMapper::fromWindow(double x, double y) const { return {x * Stage::kWidth / w_, y * viewH_ / h_}; }

Point InputMapper::fromTouch(float x, float y) const {
  return {static_cast<double>(x) * Stage::kWidth, static_cast<double>(y) * viewH_};
}

MappedEvent InputMapper::pointerEvent(InputEvent::Kind kind, Point p) {
  pointer_ = p;
  return {InputEvent{kind, p}};
}

MappedEvent InputMapper::map(const SDL_Event& e) {
  using Kind = InputEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
      return pointerEvent(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                          fromWindow(e.button.x, e.button.y));
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
      return pointerEvent(Kind::Move, fromWindow(e.motion.x, e.motion.y));
    case SDL_FINGERDOWN:
      // Later fingers are ignored while one is held. They do not take over when it lifts either:
      // their motion fails the id check until a new finger goes down.
      if (finger_) return {};
      finger_ = e.tfinger.fingerId;
      return pointerEvent(Kind::Press, fromTouch(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERMOTION:
      if (!finger_ || *finger_ != e.tfinger.fingerId) return {};
      return pointerEvent(Kind::Move, fromTouch(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERUP:
      if (!finger_ || *finger_ != e.tfinger.fingerId) return {};
      finger_.reset();
      return pointerEvent(Kind::Release, fromTouch(e.tfinger.x, e.tfinger.y));
    case SDL_KEYDOWN:
      return keyEvent(e.key);
    case SDL_WINDOWEVENT:
      return windowEvent(e.window);
    case SDL_QUIT:
      return {std::nullopt, MappedEvent::Command::Quit};
    default:
      return {};
  }
}

MappedEvent InputMapper::keyEvent(const SDL_KeyboardEvent& k) {
  // A held key counts once, otherwise holding Alt+Enter would flip full screen again and again.
  if (k.repeat) return {};
  SDL_Scancode sc = k.keysym.scancode;
  bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
  // Tested before the key is sorted into Back or Other, so the game gets no key event for the
  // toggle. Enter without Alt goes on as Other.
  if (sc == SDL_SCANCODE_F11 || (enter && (k.keysym.mod & KMOD_ALT))) {
    return {std::nullopt, MappedEvent::Command::ToggleFullScreen};
  }
  Key which = (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) ? Key::Back : Key::Other;
  return {InputEvent{InputEvent::Kind::Key, {}, which}};
}

MappedEvent InputMapper::windowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      bool gained = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      if (gained == active_) return {};
      active_ = gained;
      return {InputEvent{gained ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate}};
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      setWindowSize(w.data1, w.data2);
      return {std::nullopt, MappedEvent::Command::Resized};
    case SDL_WINDOWEVENT_EXPOSED:
      return {std::nullopt, MappedEvent::Command::Exposed};
    case SDL_WINDOWEVENT_LEAVE:
      // With no position left there is nothing to hover, and the loop goes back to the arrow
      // cursor.
      pointer_.reset();
      return {};
    default:
      return {};
  }
}

}  // namespace velmora
