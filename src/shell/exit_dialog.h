#pragma once
// The exit dialog `gamesClose_mc`, shown over any page by the back key. Hidden (parked at
// y 1500), shown at (647, 381), or fading out for 0.7 s after `no_btn`. Easy to break: the back
// key may come while an earlier fade still runs; showing must end that tween first, or its
// completion hides the dialog the player has just asked for.
#include "platform/event.h"

namespace velmora {

class Mainclass;

class ExitDialog {
 public:
  enum class State { Hidden, Shown, FadingOut };
  static constexpr double kShownX = 647, kShownY = 381, kParkedY = 1500;
  static constexpr double kFadeSeconds = 0.7;

  explicit ExitDialog(Mainclass& root) : root_(root) {}
  State state() const { return state_; }

  // `handleKeys`: the back key shows the dialog; every other key is ignored.
  void handleKeys(Event& e);
  // `yesFunclose1`: all sound stops, then the application exits.
  void yesFunclose1(Event& e);
  // `noFunclose1`: fades the dialog out; the page beneath goes on.
  void noFunclose1(Event& e);

 private:
  Mainclass& root_;
  State state_ = State::Hidden;
};

}  // namespace velmora
