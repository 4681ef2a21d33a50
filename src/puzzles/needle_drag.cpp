/*
 * Turns pointer drags into needle rotation and, for chain dials, into progress along a list of
 * markers. A press on a needle puts move and release listeners on the stage; each move rotates the
 * needle and calls needleMoved, and the release calls needleReleased and then endDrag. Subclasses
 * supply the judgement through those two hooks and use touches for the overlap test. The listeners
 * hold the widget weakly and look the needle up by name on each move, so either may be gone when
 * an event arrives.
 */
#include "puzzles/needle_drag.h"

#include <cmath>

#include "framework/param_values.h"
#include "platform/stage.h"
#include "puzzles/puzzle_params.h"

namespace velmora {

namespace pp = puzzle_params;

double aimedRotation(double x, double y, double offset) {
  // A pointer straight along positive y, such as (0, 10), gives 90 degrees, and with offset 95 the
  // result is 185. The sum is not wrapped, so values above 360 can come out.
  double degrees = std::atan2(y, x) * 180.0 / M_PI;
  return std::floor(degrees + 0.5) + offset;
}

int walkChain(int count, const std::vector<std::string>& chain,
              const std::function<bool(const std::string&)>& touches) {
  for (size_t i = 1; i <= chain.size(); ++i) {
    // From count 1 with a chain of a, b, c, touching b and c gives 2 and then 3 in one pass, while
    // touching c alone leaves 1. The count is compared first, so only the next marker due is ever
    // tested.
    if (count == static_cast<int>(i) - 1 && touches(chain[i - 1])) count = static_cast<int>(i);
  }
  return count;
}

NeedleDial::NeedleDial(SymbolPtr symbol, std::vector<Needle> needles)
    : PuzzleWidget(std::move(symbol)), needles_(std::move(needles)) {}

// The owner and a text such as "move0" identify a listener, so adding and removing must build the
// key from the same word and index.
ListenerKey NeedleDial::key(std::string_view what, size_t i) const {
  return {this, std::string(what) + std::to_string(i)};
}

// Needle dials wire at once, during creation.
void NeedleDial::created() {
  for (size_t i = 0; i < needles_.size(); ++i) wireNeedle(i);
}

void NeedleDial::wireNeedle(size_t i) {
  auto needle = part(needles_[i].name);
  if (!needle) return;
  needle->setHandCursor(true);
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  needle->addListener(EventType::MouseDown, key("drag", i), [weak, i](Event&) {
    auto self = std::static_pointer_cast<NeedleDial>(weak.lock());
    if (!self || !self->stage()) return;
    Stage* st = self->stage();
    self->dragging_ = static_cast<int>(i);
    // The stage is remembered so that endDrag removes the listeners from the one they were added
    // to, without asking the widget for its stage again.
    self->dragStage_ = st->weak_from_this();
    std::weak_ptr<DisplayObject> w = self;
    st->addListener(EventType::MouseMove, self->key("move", i), [w, i](Event& e) {
      auto d = std::static_pointer_cast<NeedleDial>(w.lock());
      if (!d) return;
      auto held = d->part(d->needles_[i].name);
      if (!held) return;
      Point p = e.localPoint(*d);
      held->setRotation(aimedRotation(p.x, p.y, d->needles_[i].offset));
      d->needleMoved(i);
    });
    st->addListener(EventType::MouseUp, self->key("up", i), [w, i](Event&) {
      auto d = std::static_pointer_cast<NeedleDial>(w.lock());
      if (!d) return;
      // The release is judged before the drag ends, so dragging() is still true inside
      // needleReleased.
      d->needleReleased(i);
      d->endDrag();
    });
  });
}

// Clears the listeners of all needles, not just the held one, and may be called with no drag
// running: the stage pointer is then empty and only the resets happen.
void NeedleDial::endDrag() {
  if (auto st = dragStage_.lock()) {
    for (size_t i = 0; i < needles_.size(); ++i) {
      st->removeListener(EventType::MouseMove, key("move", i));
      st->removeListener(EventType::MouseUp, key("up", i));
    }
  }
  dragStage_.reset();
  dragging_ = -1;
}

void NeedleDial::discarded() { endDrag(); }

// Removes only the press listener; a drag already under way keeps its stage listeners until
// endDrag.
void NeedleDial::disableNeedle(size_t i) {
  if (auto needle = part(needles_[i].name)) needle->removeListener(EventType::MouseDown, key("drag", i));
}

// The marker is looked up in the widget but the hit child inside the needle. If one of the three
// is absent the answer is false, so a missing part reads as a miss.
bool NeedleDial::touches(size_t i, std::string_view marker) const {
  auto needle = part(needles_[i].name);
  auto mark = child(marker);
  if (!needle || !mark) return false;
  auto hit = needle->child(needles_[i].hit);
  return hit && hit->hitTestObject(*mark);
}

namespace {

NeedleDial::Needle needleOf(const SymbolPtr& s) {
  NeedleDial::Needle n;
  if (!s) return n;
  n.name = pp::textOr(s->params, "needle", n.name);
  n.hit = pp::textOr(s->params, "hit", n.hit);
  if (auto it = s->params.find("offset"); it != s->params.end() && it->is_number())
    n.offset = it->get<double>();
  return n;
}

}  // namespace

ChainDial::ChainDial(SymbolPtr symbol) : NeedleDial(symbol, {needleOf(symbol)}) {
  if (symbol) chain_ = pp::names(symbol->params, "chain");
}

void ChainDial::checkChain(const nlohmann::json& params, const ValidationContext& ctx, size_t length) {
  auto chain = pp::checkNames(params, "chain", ctx);
  if (chain.size() != length) ctx.at("chain").fail("must name " + std::to_string(length) + " markers");
  for (size_t i = 0; i < chain.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      // Each name is compared with those before it, so the failure points at the later of the two
      // equal entries.
      if (chain[i] == chain[j])
        ctx.at("chain").at(i).fail("marker \"" + chain[i] + "\" is in the chain twice");
    }
  }
  if (const auto* v = param::member(params, "offset")) param::number(*v, ctx.at("offset"));
  std::string needle = pp::textOr(params, "needle", "bigneedle");
  std::string hit = pp::textOr(params, "hit", "hit");
  pp::checkParts(chain, ctx);
  pp::checkParts({needle, needle + "." + hit}, ctx);
}

void ChainDial::needleMoved(size_t i) {
  int before = count_;
  count_ = walkChain(count_, chain_, [this, i](const std::string& m) { return touches(i, m); });
  // Requiring a changed count makes completion fire once on arrival; further moves at the end of
  // the chain stay silent unless a subclass lowers the count with setCount.
  if (count_ == static_cast<int>(chain_.size()) && before != count_) chainCompleted();
}

}  // namespace velmora
