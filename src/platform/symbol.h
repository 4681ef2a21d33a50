#pragma once
// Content: symbols (timelines with child placements, placeholder art and behaviour data) and
// the registry that turns a symbol or class name into a display object.
//
// A placement names a symbol or a class registered in code; a registered class wins over a
// symbol of the same name and receives that symbol as its timeline.
//
// Names: a library is loaded either into the shared names (the shell's pages, tests' props) or
// with names of its own (each level). A placement of a symbol whose library has names of its own
// resolves there first, then in the shared names; so two levels may both define "jtu_2449" and
// each shows its own. The rule that is easy to break: resolve a name from the symbol that places
// it (create(name, from), symbol(name, from)), never through the shared names alone.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/art.h"
#include "platform/display_object.h"

namespace velmora {

class ContentSet;
class Shape;
struct Symbol;

struct Placement {
  enum class Kind { Symbol, Shape, Text, Button };
  std::string name;  // instance name, may be empty
  Kind kind = Kind::Symbol;
  std::string symbol;    // Kind::Symbol: a symbol or registered class name
  int from = 1, to = 1;  // the frames of the parent that hold it, inclusive
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  std::optional<double> width, height;  // applied after creation (scales the content)
  Art art;                              // Shape and Button
  TextStyle textStyle;                  // Text
  std::string text;
  double textW = 0, textH = 0;
  std::optional<bool> handCursor, pointerEnabled, childrenPointerEnabled;
  std::map<std::string, Value, std::less<>> fields;
  bool covers(int frame) const { return frame >= from && frame <= to; }
  // A shape with no name, pointer or cursor setting and no fields: what is made for it can be
  // told from another such shape only by its art and look (see restyleArt).
  bool anonymousArt() const {
    return kind == Kind::Shape && name.empty() && !handCursor && !pointerEnabled && !childrenPointerEnabled &&
           fields.empty();
  }

  // What `symbol` resolved to at the last instantiation (ContentSet::instantiate), valid while
  // the content set is unchanged since (its stamp) and for the same placing symbol.
  struct Resolved {
    uint64_t stamp = 0;
    const void* from = nullptr;
    const void* factory = nullptr;  // const ContentSet::Factory*
    const std::shared_ptr<Symbol>* symbol = nullptr;
  };
  mutable Resolved resolved;
};

struct Symbol {
  std::string name;
  std::string file;       // the library file it came from, for messages
  std::string library;    // its library's name
  bool ownNames = false;  // its library's names are its own, not the shared ones
  int frames = 1;
  std::vector<std::pair<std::string, int>> labels;  // in frame order
  std::vector<Placement> children;                  // in depth order, bottom first
  std::string behaviour;                            // a behaviour kind of the game layer, empty for none
  nlohmann::json params;                            // the behaviour's parameters
  std::map<int, nlohmann::json> actions;            // per-frame action lists of the game layer
  const ContentSet* content = nullptr;
  // What the load's checks compiled from the symbol (a level's spec, a scene clip's frame
  // scripts), kept with it so that creating it need not compile it again; empty when the checks
  // kept nothing. Set while the symbol is being loaded, read-only afterwards.
  mutable std::any compiled;
  // placementsOn: the indices of frame f are placementsOn_[placementsAt_[f]..placementsAt_[f+1]).
  mutable std::vector<uint32_t> placementsOn_, placementsAt_;

  int frameOf(std::string_view label) const;  // 0 when the symbol has no such label
  // The indices of the placements whose span holds `frame`, in depth order (empty outside the
  // frames a timeline shows). Made on first use by the thread that runs the timelines; a symbol does not
  // change once it is instantiated.
  std::span<const uint32_t> placementsOn(int frame) const;
  // The label of the frame or, when it has none, of the nearest labelled frame before it.
  std::string labelAt(int frame) const;
};

// Scales an object to a placement's width and height, once its content exists.
void applySize(DisplayObject& o, const Placement& p);
// Gives a shape made for one placement of anonymous art what instantiating `p`, another such
// placement, would give a fresh one: its art, look and size.
void restyleArt(Shape& shape, const Placement& p);

using SymbolPtr = std::shared_ptr<const Symbol>;

class ContentSet {
 public:
  // A factory gets the symbol of the class's own name, or null when no library defines one.
  using Factory = std::function<DisplayObject::Ptr(SymbolPtr)>;

  ContentSet() = default;
  // Placements keep pointers into a set's names (see instantiate()): a set stays where it is.
  ContentSet(const ContentSet&) = delete;
  ContentSet& operator=(const ContentSet&) = delete;

  // A class in the shared names (classes built in code, a level's entry "levelN").
  void registerClass(std::string name, Factory factory);
  // A class for a loaded symbol, under its name wherever the symbol's names are.
  void registerClassFor(const Symbol& symbol, Factory factory);
  bool hasClass(std::string_view name) const;      // in the shared names
  void addSymbol(std::shared_ptr<Symbol> symbol);  // throws on a duplicate name in its names
  // `name` as a placement of `from` sees it: from's own library first, then the shared names
  // (only the shared names when `from` is null or shares them).
  SymbolPtr symbol(std::string_view name, const Symbol* from = nullptr) const;
  // A symbol of the named library, whichever names it was loaded into.
  SymbolPtr symbolOf(std::string_view library, std::string_view name) const;
  bool hasLibrary(std::string_view library) const;   // anything of it is loaded
  bool hasOwnNames(std::string_view library) const;  // loaded with names of its own
  bool knows(std::string_view name, const Symbol* from = nullptr) const;
  // A registered class, else a plain clip of the symbol, else null, resolved as symbol() does.
  // A name that is neither is first offered to the resolver, which may load the library that
  // defines it.
  DisplayObject::Ptr create(std::string_view name, const Symbol* from = nullptr) const;
  // Called with a name that create() does not know; it may add symbols and classes.
  using Resolver = std::function<void(std::string_view name)>;
  void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }
  // Symbols of libraries read ahead and not loaded yet, for preparing their pictures early:
  // each call adds those that became ready since the last call to `out` and says whether more
  // may come. Called on the thread that loads content.
  using AheadFeed = std::function<bool(std::vector<SymbolPtr>& out)>;
  void setAheadFeed(AheadFeed feed) { ahead_ = std::move(feed); }
  bool takeAhead(std::vector<SymbolPtr>& out) const { return ahead_ && ahead_(out); }
  // A fresh instance of a placement of `from` with its properties applied; null for an unknown
  // symbol.
  DisplayObject::Ptr instantiate(const Placement& p, const Symbol* from = nullptr) const;
  size_t symbolCount() const;

 private:
  struct Names {
    std::map<std::string, Factory, std::less<>> classes;
    std::map<std::string, std::shared_ptr<Symbol>, std::less<>> symbols;
  };
  // What a name resolves to: the class that makes it (if any) and the symbol it gets.
  struct Resolution {
    const Factory* factory = nullptr;
    const std::shared_ptr<Symbol>* symbol = nullptr;  // the entry in its names, which stay
    bool known() const { return factory || symbol; }
    DisplayObject::Ptr make() const;
  };
  const Names* ownNamesOf(const Symbol* from) const;
  Resolution resolve(std::string_view name, const Symbol* from) const;
  // Whatever changes what a name resolves to takes a new stamp, unique across all content sets,
  // so that a placement's cached resolution can never be taken for one of another set or state.
  void changed();
  DisplayObject::Ptr createPlaced(const Placement& p, const Symbol* from) const;

  Resolver resolver_;
  AheadFeed ahead_;
  Names shared_;
  std::map<std::string, Names, std::less<>> own_;               // by library name
  std::map<std::string, size_t, std::less<>> sharedLibraries_;  // name -> symbols in the shared names
  uint64_t stamp_ = 0;
};

}  // namespace velmora
