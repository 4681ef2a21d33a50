#pragma once
// The level page "levelpage": the strip `coml.comlevel` of the 21 level buttons `levl1` to
// `levl21`, paged by 1000 units with `nextlevel` (back) and `prevlevel` (on), opening the
// buttons of the unlocked levels. `cc` (page 0..10) and `aa` (the strip's resting x) live for
// the run, so the page opens where it was left.
//
// Easy to break: both arrows are dead while the strip moves, and the move's completion re-arms
// them only if the strip it moved is still the one shown - the page may have been left (or left
// and entered again) during the move.
#include <memory>

#include "platform/event.h"

namespace velmora {

class DisplayObject;
class Mainclass;

class LevelPage {
 public:
  static constexpr double kFirstX = 50;
  static constexpr double kPageStep = 1000;
  static constexpr double kAfterLevel5X = -5050;
  static constexpr int kLastPage = 10;
  static constexpr double kMoveSeconds = 1;

  explicit LevelPage(Mainclass& root) : root_(root) {}

  int cc = 0;
  double aa = kFirstX;

  // The frame script of "levelpage".
  void entered();
  // Arms both arrows.
  void bigf();

  void nextfunction(Event& e);
  void prevlevelfun(Event& e);
  void levelSelected(Event& e);

 private:
  std::shared_ptr<DisplayObject> strip() const;
  void disarm();
  void move(const std::shared_ptr<DisplayObject>& strip);
  void open(int level);

  Mainclass& root_;
};

}  // namespace velmora
