#include "shell/mainclass.h"

#include <memory>

namespace velmora {

SymbolPtr Mainclass::builtInSymbol() {
  static const SymbolPtr symbol = [] {
    auto s = std::make_shared<Symbol>();
    s->name = kClassName;
    s->file = "built-in";
    s->frames = 7;
    s->labels = {{"playPage", 3}, {"levelpage", 4}, {"addlevel", 5}, {"escapepage", 6}, {"scorepage", 7}};
    return s;
  }();
  return symbol;
}

Mainclass::Mainclass(SymbolPtr symbol) : Clip(symbol ? std::move(symbol) : builtInSymbol()) {
  for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this] { stop(); });
}

void Mainclass::registerIn(ContentSet& content) {
  content.registerClass(kClassName, [](SymbolPtr s) { return std::make_shared<Mainclass>(std::move(s)); });
}

}  // namespace velmora
