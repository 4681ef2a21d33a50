#pragma once
// Turns SDL events into the runtime's input: one pointer stream in stage units, the back key,
// activation changes, and the few commands the window handles itself.
//
// The rule easy to break: mouse and touch are one pointer. SDL synthesises mouse events from
// touches (which == SDL_TOUCH_MOUSEID); those are dropped, and only the first finger down
// drives the pointer, so one finger never reports twice.
#include <SDL.h>

#include <optional>

#include "platform/runtime.h"

namespace velmora {

struct MappedEvent {
  enum class Command { None, ToggleFullScreen, Quit, Resized, Exposed };
  std::optional<InputEvent> input;
  Command command = Command::None;
};

class InputMapper {
 public:
  // The window's size in window coordinates (what mouse events are measured in).
  void setWindowSize(int w, int h);
  // Design units the window's height stands for: the stage's, plus a strip under it if any
  // (points in the strip come out below the stage, y >= Stage::kHeight).
  void setViewHeight(double designH) { viewH_ = designH; }
  MappedEvent map(const SDL_Event& e);
  // Where the pointer is, in stage units, while it is over the window.
  std::optional<Point> pointer() const { return pointer_; }
  bool active() const { return active_; }

 private:
  Point fromWindow(double x, double y) const;
  Point fromTouch(float x, float y) const;
  MappedEvent pointerEvent(InputEvent::Kind kind, Point p);
  MappedEvent keyEvent(const SDL_KeyboardEvent& k);
  MappedEvent windowEvent(const SDL_WindowEvent& w);

  int w_ = static_cast<int>(Stage::kWidth), h_ = static_cast<int>(Stage::kHeight);
  double viewH_ = Stage::kHeight;
  std::optional<SDL_FingerID> finger_;
  std::optional<Point> pointer_;
  bool active_ = true;  // the game starts active: only changes are reported
};

}  // namespace velmora
