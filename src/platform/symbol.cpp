#include "platform/symbol.h"

#include <stdexcept>

#include "platform/clip.h"
#include "platform/shape.h"

namespace velmora {

int Symbol::frameOf(std::string_view label) const {
  for (auto& [l, f] : labels) {
    if (l == label) return f;
  }
  return 0;
}

std::string Symbol::labelAt(int frame) const {
  std::string best;
  int bestFrame = 0;
  for (auto& [l, f] : labels) {
    if (f <= frame && f >= bestFrame) best = l, bestFrame = f;
  }
  return best;
}

void ContentSet::registerClass(std::string name, Factory factory) {
  shared_.classes[std::move(name)] = std::move(factory);
}

void ContentSet::registerClassFor(const Symbol& s, Factory factory) {
  Names& names = s.ownNames ? own_[s.library] : shared_;
  names.classes[s.name] = std::move(factory);
}

bool ContentSet::hasClass(std::string_view name) const {
  return shared_.classes.find(name) != shared_.classes.end();
}

void ContentSet::addSymbol(std::shared_ptr<Symbol> s) {
  Names& names = s->ownNames ? own_[s->library] : shared_;
  auto it = names.symbols.find(s->name);
  if (it != names.symbols.end()) {
    throw std::runtime_error(s->file + ": symbol \"" + s->name + "\" is already defined in " +
                             it->second->file);
  }
  if (!s->ownNames) ++sharedLibraries_[s->library];
  s->content = this;
  std::string key = s->name;
  names.symbols.emplace(std::move(key), std::move(s));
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
    SymbolPtr s = sym == own->symbols.end() ? nullptr : sym->second;
    if (auto it = own->classes.find(name); it != own->classes.end()) return {&it->second, std::move(s)};
    if (s) return {shared, std::move(s)};
  }
  auto sym = shared_.symbols.find(name);
  return {shared, sym == shared_.symbols.end() ? nullptr : sym->second};
}

DisplayObject::Ptr ContentSet::Resolution::make() const {
  if (factory) return (*factory)(symbol);
  if (symbol) return std::make_shared<Clip>(symbol);
  return nullptr;
}

DisplayObject::Ptr ContentSet::create(std::string_view name, const Symbol* from) const {
  Resolution r = resolve(name, from);
  if (resolver_ && !r.known()) {
    resolver_(name);
    r = resolve(name, from);
  }
  return r.make();
}

void applySize(DisplayObject& o, const Placement& p) {
  if (p.width) o.setWidth(*p.width);
  if (p.height) o.setHeight(*p.height);
}

DisplayObject::Ptr ContentSet::instantiate(const Placement& p, const Symbol* from) const {
  DisplayObject::Ptr o;
  switch (p.kind) {
    case Placement::Kind::Symbol:
      o = create(p.symbol, from);
      break;
    case Placement::Kind::Shape:
      o = std::make_shared<Shape>(p.art);
      break;
    case Placement::Kind::Text: {
      auto t = std::make_shared<TextField>(p.textW, p.textH, p.textStyle);
      t->setText(p.text);
      o = t;
      break;
    }
    case Placement::Kind::Button: {
      auto b = std::make_shared<Button>();
      b->addChild(std::make_shared<Shape>(p.art));
      b->setHandCursor(true);
      o = b;
      break;
    }
  }
  if (!o) return nullptr;
  o->setName(p.name);
  o->setX(p.x);
  o->setY(p.y);
  o->setScaleX(p.scaleX);
  o->setScaleY(p.scaleY);
  o->setRotation(p.rotation);
  o->setAlpha(p.alpha);
  o->setVisible(p.visible);
  if (p.kind != Placement::Kind::Symbol) applySize(*o, p);
  if (p.handCursor) o->setHandCursor(*p.handCursor);
  if (p.pointerEnabled) o->setPointerEnabled(*p.pointerEnabled);
  if (p.childrenPointerEnabled) o->setChildrenPointerEnabled(*p.childrenPointerEnabled);
  for (auto& [k, v] : p.fields) o->setField(k, v);
  return o;
}

}  // namespace velmora
