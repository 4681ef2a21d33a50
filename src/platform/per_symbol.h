#pragma once
// Data made from a symbol once and kept while the symbol lives: what a class reads from its
// symbol's parameters at construction is the same for every instance, and a view's clips are
// made again at every entry into the view.
//
// The rule that is easy to break: an entry belongs to the symbol object it was made of, not to
// its address; a symbol loaded later at the same address gets an entry of its own.
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/symbol.h"

namespace velmora {

template <class T>
class PerSymbol {
 public:
  // The kept data of `symbol`, made by make(*symbol) on first use (a T, or a T already shared);
  // an exception from make keeps nothing.
  template <class Make>
  std::shared_ptr<const T> get(const SymbolPtr& symbol, Make&& make) {
    std::lock_guard lock(guard_);
    auto it = kept_.find(symbol.get());
    if (it != kept_.end() && it->second.first.lock() == symbol) return it->second.second;
    std::erase_if(kept_, [](auto& entry) { return entry.second.first.expired(); });
    std::shared_ptr<const T> made = shared(make(*symbol));
    kept_[symbol.get()] = {symbol, made};
    return made;
  }

 private:
  static std::shared_ptr<const T> shared(std::shared_ptr<const T> made) { return made; }
  static std::shared_ptr<const T> shared(T&& made) { return std::make_shared<const T>(std::move(made)); }

  std::mutex guard_;
  std::map<const Symbol*, std::pair<std::weak_ptr<const Symbol>, std::shared_ptr<const T>>> kept_;
};

}  // namespace velmora
