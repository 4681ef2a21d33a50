#pragma once
// Needle dials: a press on a needle starts a drag that listens to moves and the release on
// the whole stage; every move aims the needle at the pointer (the angle about the widget's
// origin, rounded to a whole degree with halves up, plus the needle's offset), and a chain
// dial then walks its marker chain: marker i counts only when the needle's hit child touches
// it with `count` at i - 1, so markers count one by one and in order, several in one move.
//
// The rule that is easy to break: registering the stage listeners of a drag twice must not
// double them (they have fixed keys), and a release anywhere ends the drag; a widget that
// leaves the stage mid-drag takes its stage listeners with it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora {

// The aimed rotation for a pointer at (x, y) in the widget's coordinates.
double aimedRotation(double x, double y, double offset);

// One move of a chain walk: the position reached from `count`, given which markers the hit
// child touches now. Never lowers `count` and stops at the chain's end.
int walkChain(int count, const std::vector<std::string>& chain,
              const std::function<bool(const std::string&)>& touches);

class NeedleDial : public PuzzleWidget {
 public:
  struct Needle {
    std::string name = "bigneedle";
    std::string hit = "hit";
    double offset = 95;
  };

  NeedleDial(SymbolPtr symbol, std::vector<Needle> needles);
  bool dragging() const { return dragging_ >= 0; }

 protected:
  void created() override;
  void discarded() override;

  // After each aimed move and at the release of needle i.
  virtual void needleMoved(size_t) {}
  virtual void needleReleased(size_t i) = 0;

  // Whether needle i's hit child touches a marker of the widget (stage boxes overlap).
  bool touches(size_t i, std::string_view marker) const;
  // Ends a drag without a release test.
  void endDrag();
  // The needle no longer starts drags.
  void disableNeedle(size_t i);

 private:
  void wireNeedle(size_t i);
  ListenerKey key(std::string_view what, size_t i) const;

  std::vector<Needle> needles_;
  int dragging_ = -1;
  std::weak_ptr<DisplayObject> dragStage_;
};

// A needle dial that walks a marker chain on every move. Content: "chain": [marker names],
// optional "offset" (95), "needle" ("bigneedle") and "hit" ("hit").
class ChainDial : public NeedleDial {
 public:
  explicit ChainDial(SymbolPtr symbol);
  static void checkChain(const nlohmann::json& params, const ValidationContext& ctx, size_t length);

  int count() const { return count_; }

 protected:
  void needleMoved(size_t i) override;
  // The walk reached the chain's last position in this move.
  virtual void chainCompleted() {}

  const std::vector<std::string>& chain() const { return chain_; }
  void setCount(int c) { count_ = c; }

 private:
  std::vector<std::string> chain_;
  int count_ = 0;
};

}  // namespace velmora
