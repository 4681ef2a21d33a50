#pragma once
// What every puzzle widget shares: coming to life once on the stage, reaching its level through
// the shell at the moment of use, reading its gate, and the solve call (solved flags first, then
// the consume step, then the move-on effect) run after a delay that keeps the widget alive.
//
// The rule that is easy to break: never keep the level. Reach it through shellOf(*this) each
// time; a widget that has left the stage has no shell. The one exception is the solve: once
// the solving press has happened (solveAfter), the solve completes against the level it was
// solved in while that level is still the shell's current one on the stage, even if the widget
// has left meanwhile; once that level has gone, the solve does nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip.h"
#include "platform/services/random.h"

namespace velmora {

// What a level scene offers its widgets beyond its named fields (flags read as Booleans,
// counters as numbers, both through field()/setField()).
class PuzzleLevel {
 public:
  virtual ~PuzzleLevel() = default;
  // Runs a consume step (`freefun1` ...) by name; false when the level has no such step.
  virtual bool callStep(std::string_view name) = 0;
  // Entry `index` of a list field (level 5's `pusharray`); nothing past its end.
  virtual std::optional<double> listEntry(std::string_view list, size_t index) const = 0;
};

// The last effect of a solve call.
struct MoveOn {
  enum class Kind { None, Jump, Send, Play };
  Kind kind = Kind::None;
  std::string target;  // Jump: a frame label of the level; Send, Play: a dotted child path of it
  int frame = 0;
  std::vector<std::string> when;  // flags that must all be set for the move-on to happen
};

// A member's row: the gate it tests and what its solve call does, in this order.
struct SolveEffects {
  std::vector<std::string> gate;
  std::vector<std::string> solved;
  std::string consume;
  MoveOn moveOn;
};

class PuzzleWidget : public Clip {
 public:
  explicit PuzzleWidget(SymbolPtr symbol) : Clip(std::move(symbol)) {}

  // The level this widget reaches now (the shell's bgClip), or null when off the stage.
  DisplayObject::Ptr level() const;
  // A level flag; false when absent or off the stage.
  bool levelFlag(std::string_view name) const;
  // Every flag set; an empty list always holds. False off the stage unless the list is empty.
  bool allSet(const std::vector<std::string>& flags) const;
  // Flags, consume step, move-on, against solveLevel(); nothing when there is none.
  void runSolve(const SolveEffects& effects);

 protected:
  // Once, when the widget first stands on the stage with its frame-1 children in place.
  virtual void created() = 0;
  // Each time the widget leaves the stage (its host discarded it).
  virtual void discarded() {}

  // Runs `task` after `ms` on the runtime's scheduler, keeping this widget alive until then.
  void after(int64_t ms, std::function<void()> task);
  // As after(), for the solve call: the level of this moment stays the one the solve reaches.
  void solveAfter(int64_t ms, std::function<void()> task);
  // The level a solve reaches: the current one while on the stage, else the level it was solved
  // in while that is still the shell's current level on the stage; null otherwise.
  DisplayObject::Ptr solveLevel() const;
  // The runtime's seeded random source (a fixed-seed one when the runtime offers none).
  Random& random() const;

  // A child clip of the widget on its current frame, or null.
  std::shared_ptr<Clip> part(std::string_view name) const { return childAs<Clip>(name); }
  // The number in an instance name after its first letter ("s12" gives 12, "z4" gives 4).
  static int numberIn(const DisplayObject& control);
  // Hand cursor and a press listener on, or both off.
  template <class T>
  void wire(DisplayObject& control, void (T::*handler)(Event&)) {
    control.setHandCursor(true);
    control.on(EventType::MouseDown, static_cast<T*>(this), handler);
  }
  template <class T>
  void unwire(DisplayObject& control, void (T::*handler)(Event&)) {
    control.setHandCursor(false);
    control.off(EventType::MouseDown, static_cast<T*>(this), handler);
  }

  void addedToStage() override;
  void removedFromStage() override;

 private:
  bool created_ = false;
  std::weak_ptr<DisplayObject> solvedIn_;  // the level of the last solving press
};

// A numbered part of a family: partName("s", 12) is "s12", the inverse of numberIn.
std::string partName(std::string_view prefix, int k);
// The parts prefix1 .. prefix<count>.
std::vector<std::string> partNames(std::string_view prefix, int count);

// Sends a clip to a frame and stops it there; nothing for null or a non-clip.
void sendTo(const DisplayObject::Ptr& o, int frame);

}  // namespace velmora
