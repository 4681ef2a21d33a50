#include "platform/clip.h"

#include <algorithm>

#include "platform/held_list.h"
#include "platform/shape.h"

namespace velmora {

Clip::Clip(SymbolPtr symbol) : DisplayObject(Kind::Clip), symbol_(std::move(symbol)) {
  if (symbol_) placed_.resize(symbol_->children.size());
  setPlaying(true);
}

std::string Clip::currentLabel() const { return symbol_ ? symbol_->labelAt(frame_) : std::string(); }

int Clip::totalFrames() const { return symbol_ ? std::max(1, symbol_->frames) : 1; }

int Clip::frameOf(std::string_view label) const { return symbol_ ? symbol_->frameOf(label) : 0; }

int Clip::resolve(std::string_view label) const { return frameOf(label); }

void Clip::gotoAndStop(int frame) {
  setPlaying(false);
  showFrame(frame);
}

void Clip::gotoAndStop(std::string_view label) {
  setPlaying(false);
  if (int f = resolve(label)) showFrame(f);
}

void Clip::gotoAndPlay(int frame) {
  setPlaying(true);
  showFrame(frame);
}

void Clip::gotoAndPlay(std::string_view label) {
  setPlaying(true);
  if (int f = resolve(label)) showFrame(f);
}

void Clip::addFrameScript(int frame, Script script) {
  if (frame < 1) return;
  if (scripts_.size() <= static_cast<size_t>(frame)) scripts_.resize(static_cast<size_t>(frame) + 1);
  scripts_[static_cast<size_t>(frame)].push_back(std::move(script));
}

void Clip::addedToStage() {
  if (!entered()) enterFirstFrame();
}

void Clip::enterFirstFrame() {
  if (entered()) return;
  enteredOnTick_ = currentTick_;
  showFrame(1);
}

void Clip::advance() {
  if (!playing_ || totalFrames() <= 1 || !entered()) return;
  showFrame(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

void Clip::showFrame(int frame) {
  frame = std::clamp(frame, 1, totalFrames());
  if (frame == frame_) return;
  Ptr keepAlive = weak_from_this().lock();
  if (settling_) reentered_ = true;  // placed instances of another frame may stay behind
  int from = frame_;
  frame_ = frame;
  settleChildren(from, frame);
  markChanged();
  // Scripts may add scripts or jump: run those present now, each from a copy (an added script
  // may move the list), and stop once the clip has left this frame.
  size_t count =
      static_cast<size_t>(frame) < scripts_.size() ? scripts_[static_cast<size_t>(frame)].size() : 0;
  if (frame_ == frame) classScript(frame);
  for (size_t i = 0; i < count && frame_ == frame; ++i) {
    Script s = scripts_[static_cast<size_t>(frame)][i];
    s();
  }
}

// Only the placements of the two frames are visited, each list in depth order as a walk of them
// all would meet them.
void Clip::settleChildren(int from, int to) {
  if (!symbol_) return;
  struct Settling {
    bool& on;
    bool was;
    explicit Settling(bool& flag) : on(flag), was(flag) { on = true; }
    ~Settling() { on = was; }
  } settling(settling_);
  const auto& placements = symbol_->children;
  // Frame-by-frame animation lets a shape go and makes the next on every frame. A leaving shape
  // of anonymous art that only this clip holds cannot be told from a fresh one once its art and
  // look are the arriving placement's, so it is kept for an arriving one of the same kind; those
  // left over go before anything is made that could run code (a clip's first frame, a class).
  HeldList<Ptr, 4> spare;
  size_t spareUsed = 0;  // spare[0, spareUsed) are placed again or gone
  auto letSpareGo = [&] {
    for (; spareUsed < spare.size(); ++spareUsed) removeHeldChild(spare[spareUsed]);
  };
  if (from > 0) {
    for (uint32_t i : symbol_->placementsOn(from)) {
      if (placements[i].covers(to) || !placed_[i]) continue;
      Ptr gone = std::move(placed_[i]);
      placed_[i] = nullptr;
      if (gone->parent() != this) continue;
      // Held by this variable and the child list alone: no handler, tween or delay has it.
      if (placements[i].anonymousArt() && gone.use_count() == 2 && gone->children().empty() &&
          !gone->hasAnyListener()) {
        spare.push_back(std::move(gone));
      } else {
        removeHeldChild(gone);
      }
    }
  }
  std::span<const uint32_t> present = symbol_->placementsOn(to);
  if (children().empty()) reserveChildren(present.size());
  size_t last = 0;  // where the placement before this one most likely lies in the child list
  for (size_t k = 0; k < present.size(); ++k) {
    uint32_t i = present[k];
    const Placement& p = placements[i];
    bool had = from > 0 && p.covers(from);
    // A span that stays keeps its instance, unless code has taken it away meanwhile.
    if (had && placed_[i] && placed_[i]->parent() == this) {
      last = k == 0 ? 0 : last + 1;
      continue;
    }
    if (spareUsed < spare.size() && p.anonymousArt()) {
      Ptr kept = spare[spareUsed++];
      restyleArt(static_cast<Shape&>(*kept), p);
      placed_[i] = kept;
      last = depthFor(i, k, present, last);
      addHeldChildAt(kept, last);
      last = static_cast<size_t>(childIndex(kept.get()));
      continue;
    }
    letSpareGo();
    Ptr fresh = symbol_->content ? symbol_->content->instantiate(p, symbol_.get()) : nullptr;
    if (!fresh) continue;
    placed_[i] = fresh;
    last = depthFor(i, k, present, last);
    addHeldChildAt(fresh, last);
    if (Clip* c = asClip(fresh.get())) c->enterFirstFrame();
    if (p.kind == Placement::Kind::Symbol) applySize(*fresh, p);
  }
  letSpareGo();
}

// Just above the nearest lower placement that is present. Outside a jump made while this clip
// was settling, every live placed instance lies on the frame shown, so only the lower ones of
// that frame need a look. The one just before is nearly always it, at `guess`: the list is
// searched only when it is not.
size_t Clip::depthFor(uint32_t i, size_t k, std::span<const uint32_t> present, size_t guess) const {
  auto here = [&](uint32_t j) { return placed_[j] && placed_[j]->parent() == this; };
  auto above = [&](uint32_t j) {
    const DisplayObject* o = placed_[j].get();
    const Children& kids = children();
    if (guess < kids.size() && kids[guess].get() == o) return guess + 1;
    return static_cast<size_t>(childIndex(o)) + 1;
  };
  if (!reentered_) {
    for (size_t m = k; m-- > 0;) {
      if (here(present[m])) return above(present[m]);
    }
    return 0;
  }
  for (uint32_t j = i; j-- > 0;) {
    if (here(j)) return above(j);
  }
  return 0;
}

}  // namespace velmora
