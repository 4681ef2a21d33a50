#pragma once
// The options panel `optionsPanel` of the level host: it slides in over the level, blocks it
// with `stopPanel` and holds the level's clock while open; it offers close, sound, the
// walkthrough, the level page and the main menu.
//
// Easy to break: closing restarts the clock only when opening stopped a running one. A level
// whose clock never ran (a package that never loaded) must not start counting on close, and a
// clock start asked for while the panel is open waits for the close.
#include "platform/event.h"

namespace velmora {

class Mainclass;

class OptionsPanel {
 public:
  // Closed at (563.5, -333.8); Open at (563.5, 333.8); Parked at y -900 when the host is left.
  enum class State { Closed, Open, Parked };
  static constexpr double kX = 563.5, kOpenY = 333.8, kClosedY = -333.8, kParkedY = -900;
  static constexpr double kSlideSeconds = 0.5;

  explicit OptionsPanel(Mainclass& root) : root_(root) {}
  State state() const { return state_; }
  bool isOpen() const { return state_ == State::Open; }

  // Every entry into the level host brings a fresh, closed panel.
  void hostEntered();
  // True when the start of `level`'s clock must wait for the close (the panel holds it).
  bool holdClockStart(int level);

  void optionsFunc(Event& e);
  void closeOptionsPanel(Event& e);
  void menuFunc(Event& e);
  void muteFunc(Event& e);
  void walkFun(Event& e);
  void optionsLevSel(Event& e);

 private:
  // Leaves the host through the panel: `stopPanel` off, the panel parked, its tween ended.
  void park();

  Mainclass& root_;
  State state_ = State::Closed;
  int heldLevel_ = 0;  // the level whose clock the opening stopped
  bool restartOnClose_ = false;
};

}  // namespace velmora
