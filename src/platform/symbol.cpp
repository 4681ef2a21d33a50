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

void ContentSet::registerClass(std::string name, Factory factory) { classes_[std::move(name)] = std::move(factory); }

bool ContentSet::hasClass(std::string_view name) const { return classes_.find(name) != classes_.end(); }

void ContentSet::addSymbol(std::shared_ptr<Symbol> s) {
  auto it = symbols_.find(s->name);
  if (it != symbols_.end()) {
    throw std::runtime_error(s->file + ": symbol \"" + s->name + "\" is already defined in " + it->second->file);
  }
  s->content = this;
  std::string key = s->name;
  symbols_.emplace(std::move(key), std::move(s));
}

SymbolPtr ContentSet::symbol(std::string_view name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second;
}

DisplayObject::Ptr ContentSet::create(std::string_view name) const {
  if (resolver_ && !knows(name)) resolver_(name);
  auto sym = symbol(name);
  if (auto it = classes_.find(name); it != classes_.end()) return it->second(sym);
  if (sym) return std::make_shared<Clip>(sym);
  return nullptr;
}

void applySize(DisplayObject& o, const Placement& p) {
  if (p.width) o.setWidth(*p.width);
  if (p.height) o.setHeight(*p.height);
}

DisplayObject::Ptr ContentSet::instantiate(const Placement& p) const {
  DisplayObject::Ptr o;
  switch (p.kind) {
    case Placement::Kind::Symbol:
      o = create(p.symbol);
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
