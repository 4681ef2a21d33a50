#pragma once
// The application's own load progress (the preloader shows it).
#include <cstdint>

namespace velmora {

class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  virtual uint64_t bytesLoaded() const = 0;
  virtual uint64_t bytesTotal() const = 0;
};

// Everything ships with the program: loading is complete from the start.
class CompleteLoad : public LoadProgress {
 public:
  uint64_t bytesLoaded() const override { return 1; }
  uint64_t bytesTotal() const override { return 1; }
};

}  // namespace velmora
