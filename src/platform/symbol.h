#pragma once
// Content: symbols (timelines with child placements, placeholder art and behaviour data) and
// the registry that turns a symbol or class name into a display object.
//
// A placement names a symbol of any loaded library or a class registered in code; a registered
// class wins over a symbol of the same name and receives that symbol as its timeline.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/art.h"
#include "platform/display_object.h"

namespace velmora {

class ContentSet;

struct Placement {
  enum class Kind { Symbol, Shape, Text, Button };
  std::string name;  // instance name, may be empty
  Kind kind = Kind::Symbol;
  std::string symbol;  // Kind::Symbol: a symbol or registered class name
  int from = 1, to = 1;  // the frames of the parent that hold it, inclusive
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  std::optional<double> width, height;  // applied after creation (scales the content)
  Art art;  // Shape and Button
  TextStyle textStyle;  // Text
  std::string text;
  double textW = 0, textH = 0;
  std::optional<bool> handCursor, pointerEnabled, childrenPointerEnabled;
  std::map<std::string, Value, std::less<>> fields;
  bool covers(int frame) const { return frame >= from && frame <= to; }
};

struct Symbol {
  std::string name;
  std::string file;  // the library it came from, for messages
  int frames = 1;
  std::vector<std::pair<std::string, int>> labels;  // in frame order
  std::vector<Placement> children;  // in depth order, bottom first
  std::string behaviour;  // a behaviour kind of the game layer, empty for none
  nlohmann::json params;  // the behaviour's parameters
  std::map<int, nlohmann::json> actions;  // per-frame action lists of the game layer
  const ContentSet* content = nullptr;

  int frameOf(std::string_view label) const;  // 0 when the symbol has no such label
  // The label of the frame or, when it has none, of the nearest labelled frame before it.
  std::string labelAt(int frame) const;
};

// Scales an object to a placement's width and height, once its content exists.
void applySize(DisplayObject& o, const Placement& p);

using SymbolPtr = std::shared_ptr<const Symbol>;

class ContentSet {
 public:
  // A factory gets the symbol of the class's own name, or null when no library defines one.
  using Factory = std::function<DisplayObject::Ptr(SymbolPtr)>;

  void registerClass(std::string name, Factory factory);
  bool hasClass(std::string_view name) const;
  void addSymbol(std::shared_ptr<Symbol> symbol);  // throws on a duplicate name
  SymbolPtr symbol(std::string_view name) const;
  bool knows(std::string_view name) const { return hasClass(name) || symbol(name) != nullptr; }
  // A registered class, else a plain clip of the symbol, else null. A name that is neither is
  // first offered to the resolver, which may load the library that defines it.
  DisplayObject::Ptr create(std::string_view name) const;
  // Called with a name that create() does not know; it may add symbols and classes.
  using Resolver = std::function<void(std::string_view name)>;
  void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }
  // A fresh instance of a placement with its properties applied; null for an unknown symbol.
  DisplayObject::Ptr instantiate(const Placement& p) const;
  size_t symbolCount() const { return symbols_.size(); }

 private:
  Resolver resolver_;
  std::map<std::string, Factory, std::less<>> classes_;
  std::map<std::string, std::shared_ptr<Symbol>, std::less<>> symbols_;
};

}  // namespace velmora
