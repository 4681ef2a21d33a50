#pragma once
// Tells late completions from current ones. Whoever starts a request takes next() and keeps
// it; starting another request, or leaving the page, takes next() again, which makes every
// earlier token stale. Easy to break: checking a token anywhere but on delivery, after the
// player may already have moved on.
#include <cstdint>

namespace velmora {

class GenerationGate {
 public:
  // A fresh token; every token handed out before it is stale from now on.
  uint64_t next() { return ++current_; }
  bool current(uint64_t generation) const { return generation != 0 && generation == current_; }

 private:
  uint64_t current_ = 0;
};

}  // namespace velmora
