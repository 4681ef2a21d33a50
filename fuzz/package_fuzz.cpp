// Fuzzes the package reader that runs once a download's digest matched: the size, nesting and
// library limits and the parse. Whatever it accepts must be a package: an object whose
// libraries are objects, within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto doc = velmora::readPackage(std::span<const uint8_t>(data, size));
  if (!doc) return 0;
  const auto& libraries = (*doc)["libraries"];
  if (!libraries.is_array() || libraries.empty() || libraries.size() > velmora::kMaxPackageLibraries)
    std::abort();
  for (const auto& library : libraries) {
    if (!library.is_object()) std::abort();
  }
  return 0;
}
