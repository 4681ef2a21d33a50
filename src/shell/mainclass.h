#pragma once
// The display root: a seven-frame timeline of pages (frame 3 "playPage", 4 "levelpage",
// 5 "addlevel", 6 "escapepage", 7 "scorepage"), each of which stops the root where it lands.
// The rule that is easy to break: the current level is only ever read through currentLevel(),
// never cached, because a page change replaces it.
#include "platform/clip.h"
#include "platform/symbol.h"

namespace velmora {

class Mainclass : public Clip {
 public:
  static constexpr const char* kClassName = "Mainclass";

  // Without a symbol from the content, the root uses its built-in page timeline.
  explicit Mainclass(SymbolPtr symbol = nullptr);

  // The page timeline the root has when no library defines one.
  static SymbolPtr builtInSymbol();
  // Registers the class so that content can name it.
  static void registerIn(ContentSet& content);

  // The built-in level being shown, or null.
  DisplayObject::Ptr currentLevel() const { return level_; }

 private:
  DisplayObject::Ptr level_;
};

}  // namespace velmora
