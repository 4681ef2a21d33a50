/*
 * Turns names into display objects and indexes which placements each frame of a timeline holds.
 * instantiate() makes shapes, texts and buttons directly and symbols through createPlaced(), which
 * reuses the resolution kept in the placement while the set's stamp still matches. Registering a
 * class or adding a symbol calls changed(), which takes a new stamp and so outdates the kept
 * resolutions. For an unknown name create() asks the resolver to load more and then looks once
 * more.
 */
#include "platform/symbol.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/clip.h"
#include "platform/node_pool.h"
#include "platform/shape.h"

namespace velmora {

int Symbol::frameOf(std::string_view label) const {
  for (auto& [l, f] : labels) {
    if (l == label) return f;
  }
  return 0;
}

std::span<const uint32_t> Symbol::placementsOn(int frame) const {
  int last = std::max(1, frames);  // a timeline shows at least frame 1
  if (frame < 1 || frame > last) return {};
  auto at = [](int f) { return static_cast<size_t>(f); };
  // The size doubles as the sign that the index is built: it is at least 3 then, and 0 before the
  // first call.
  if (placementsAt_.size() != at(last) + 2) {
    // Each placement with each frame it covers, in placement order.
    auto eachCovered = [&](auto&& visit) {
      for (size_t i = 0; i < children.size(); ++i) {
        // Spans are clamped to the timeline: with 10 frames, a placement from 0 to 99 is visited
        // for frames 1 to 10.
        for (int f = std::max(1, children[i].from); f <= std::min(last, children[i].to); ++f)
          visit(static_cast<uint32_t>(i), at(f));
      }
    };
    // Counted first, then filled: two allocations for the whole symbol.
    placementsAt_.assign(at(last) + 2, 0);
    eachCovered([&](uint32_t, size_t f) { ++placementsAt_[f + 1]; });
    // Running sums turn the counts into start positions. With three frames, placement 0 on frames
    // 1-2 and placement 1 on 2-3, the counts 0,0,1,2,1 become 0,0,1,3,4, so frame 2 owns entries 1
    // and 2.
    for (size_t f = 1; f < placementsAt_.size(); ++f) placementsAt_[f] += placementsAt_[f - 1];
    placementsOn_.assign(placementsAt_.back(), 0);
    // A copy of the starts serves as write positions, since the starts themselves must survive.
    // Filling in placement order keeps each frame's indices in depth order.
    std::vector<uint32_t> next(placementsAt_.begin(), placementsAt_.end() - 1);
    eachCovered([&](uint32_t i, size_t f) { placementsOn_[next[f]++] = i; });
  }
  return {placementsOn_.data() + placementsAt_[at(frame)],
          placementsAt_[at(frame) + 1] - placementsAt_[at(frame)]};
}

std::string Symbol::labelAt(int frame) const {
  std::string best;
  int bestFrame = 0;
  for (auto& [l, f] : labels) {
    // Of two labels on the same frame the later in the list wins, because of >=. The result is
    // empty when no label lies at or before the frame.
    if (f <= frame && f >= bestFrame) best = l, bestFrame = f;
  }
  return best;
}

void ContentSet::changed() {
  static std::atomic<uint64_t> stamps{0};
  // The first stamp is 1, which leaves 0 to mean that nothing was registered or kept yet.
  stamp_ = ++stamps;
}

void ContentSet::registerClass(std::string name, Factory factory) {
  shared_.classes[std::move(name)] = std::move(factory);
  changed();
}

void ContentSet::registerClassFor(const Symbol& s, Factory factory) {
  Names& names = s.ownNames ? own_[s.library] : shared_;
  names.classes[s.name] = std::move(factory);
  changed();
}

bool ContentSet::hasClass(std::string_view name) const {
  return shared_.classes.find(name) != shared_.classes.end();
}

void ContentSet::addSymbol(std::shared_ptr<Symbol> s) {
  Names& names = s->ownNames ? own_[s->library] : shared_;
  // One search, its place kept for the insertion (a load adds its symbols in name order).
  auto at = names.symbols.lower_bound(s->name);
  // A duplicate throws before the library count, the symbol's content pointer or the stamp is
  // touched.
  if (at != names.symbols.end() && at->first == s->name) {
    throw std::runtime_error(s->file + ": symbol \"" + s->name + "\" is already defined in " +
                             at->second->file);
  }
  if (!s->ownNames) ++sharedLibraries_[s->library];
  s->content = this;
  // The name is copied because the next line gives the symbol away.
  std::string key = s->name;
  names.symbols.emplace_hint(at, std::move(key), std::move(s));
  changed();
}

const ContentSet::Names* ContentSet::ownNamesOf(const Symbol* from) const {
  if (!from || !from->ownNames) return nullptr;
  auto it = own_.find(from->library);
  return it == own_.end() ? nullptr : &it->second;
}

SymbolPtr ContentSet::symbol(std::string_view name, const Symbol* from) const {
  if (const Names* own = ownNamesOf(from)) {
    if (auto it = own->symbols.find(name); it != own->symbols.end()) return it->second;
  }
  auto it = shared_.symbols.find(name);
  return it == shared_.symbols.end() ? nullptr : it->second;
}

SymbolPtr ContentSet::symbolOf(std::string_view library, std::string_view name) const {
  // A library with names of its own is searched only there; a shared symbol counts only if it came
  // from the library asked for.
  if (auto own = own_.find(library); own != own_.end()) {
    auto it = own->second.symbols.find(name);
    return it == own->second.symbols.end() ? nullptr : it->second;
  }
  auto it = shared_.symbols.find(name);
  return it != shared_.symbols.end() && it->second->library == library ? it->second : nullptr;
}

bool ContentSet::hasLibrary(std::string_view library) const {
  return hasOwnNames(library) || sharedLibraries_.find(library) != sharedLibraries_.end();
}

bool ContentSet::hasOwnNames(std::string_view library) const { return own_.find(library) != own_.end(); }

bool ContentSet::knows(std::string_view name, const Symbol* from) const {
  return resolve(name, from).known();
}

size_t ContentSet::symbolCount() const {
  size_t n = shared_.symbols.size();
  for (auto& [library, names] : own_) n += names.symbols.size();
  return n;
}

// Own names first: an own class, else the own symbol made by a shared class of its name (a class
// built in code) or as a plain clip; then the shared names the same way. Each map is looked up
// at most once.
ContentSet::Resolution ContentSet::resolve(std::string_view name, const Symbol* from) const {
  auto sharedClass = shared_.classes.find(name);
  const Factory* shared = sharedClass == shared_.classes.end() ? nullptr : &sharedClass->second;
  if (const Names* own = ownNamesOf(from)) {
    auto sym = own->symbols.find(name);
    // These point into std::map entries, which keep their address when others are added; that lets
    // a placement hold on to them.
    const std::shared_ptr<Symbol>* s = sym == own->symbols.end() ? nullptr : &sym->second;
    if (auto it = own->classes.find(name); it != own->classes.end()) return {&it->second, s};
    if (s) return {shared, s};
  }
  auto sym = shared_.symbols.find(name);
  return {shared, sym == shared_.symbols.end() ? nullptr : &sym->second};
}

DisplayObject::Ptr ContentSet::Resolution::make() const {
  SymbolPtr s = symbol ? SymbolPtr(*symbol) : nullptr;
  if (factory) return (*factory)(std::move(s));
  if (s) return makeNode<Clip>(std::move(s));
  return nullptr;
}

DisplayObject::Ptr ContentSet::create(std::string_view name, const Symbol* from) const {
  Resolution r = resolve(name, from);
  if (resolver_ && !r.known()) {
    resolver_(name);
    // The resolver may have added the name, so the first result is out of date.
    r = resolve(name, from);
  }
  return r.make();
}

void applySize(DisplayObject& o, const Placement& p) {
  if (p.width) o.setWidth(*p.width);
  if (p.height) o.setHeight(*p.height);
}

namespace {

Look lookOf(const Placement& p) { return {p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.alpha, p.visible}; }

}  // namespace

void restyleArt(Shape& shape, const Placement& p) {
  shape.setArt(p.art);
  // The look sets the scale, so the size has to follow it; the other way round the look would
  // overwrite the scaling.
  shape.setLook(lookOf(p));
  applySize(shape, p);
}

// A placement resolves its name once per state of the set: frame changes create the same
// placements again and again. An unknown name is not kept (the resolver may load it).
DisplayObject::Ptr ContentSet::createPlaced(const Placement& p, const Symbol* from) const {
  Placement::Resolved& kept = p.resolved;
  // The placing symbol is compared as well, since the same name can resolve differently from
  // another library.
  if (!kept.stamp || kept.stamp != stamp_ || kept.from != from) {
    Resolution r = resolve(p.symbol, from);
    // Goes through create() so that the resolver gets its chance, and keeps nothing.
    if (!r.known()) return create(p.symbol, from);
    kept = {stamp_, from, r.factory, r.symbol};
  }
  return Resolution{static_cast<const Factory*>(kept.factory), kept.symbol}.make();
}

DisplayObject::Ptr ContentSet::instantiate(const Placement& p, const Symbol* from) const {
  DisplayObject::Ptr o;
  switch (p.kind) {
    case Placement::Kind::Symbol:
      o = createPlaced(p, from);
      break;
    case Placement::Kind::Shape:
      o = makeNode<Shape>(p.art);
      break;
    case Placement::Kind::Text: {
      auto t = makeNode<TextField>(p.textW, p.textH, p.textStyle);
      t->setText(p.text);
      o = t;
      break;
    }
    case Placement::Kind::Button: {
      auto b = makeNode<Button>();
      b->addChild(makeNode<Shape>(p.art));
      // Set before the placement's own handCursor is applied below, which can turn it off again.
      b->setHandCursor(true);
      o = b;
      break;
    }
  }
  if (!o) return nullptr;
  o->setName(p.name);
  o->setLook(lookOf(p));
  // A symbol keeps the scale of its look here; applySize() is meant for when its content exists.
  if (p.kind != Placement::Kind::Symbol) applySize(*o, p);
  if (p.handCursor) o->setHandCursor(*p.handCursor);
  if (p.pointerEnabled) o->setPointerEnabled(*p.pointerEnabled);
  if (p.childrenPointerEnabled) o->setChildrenPointerEnabled(*p.childrenPointerEnabled);
  for (auto& [k, v] : p.fields) o->setField(k, v);
  return o;
}

}  // namespace velmora
