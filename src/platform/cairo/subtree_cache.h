#pragma once
// Rasters of busy subtrees that did not change, so that a frame in which one item moves does not
// paint the whole room again.
//
// The rule easy to break: an entry is good only for the same living object (checked through a
// weak pointer, since a dead object's address is reused), the same version and the very same
// device matrix. Anything else and the subtree is painted afresh.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/display_object.h"

namespace velmora {

// A box in device pixels.
struct DeviceBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return !(x1 > x0 && y1 > y0); }
  void unite(const DeviceBox& o);
};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

class SubtreeCache {
 public:
  struct Entry {
    std::weak_ptr<const DisplayObject> object;
    uint64_t version = 0;
    cairo_matrix_t matrix{};
    int leaves = 0;
    bool glow = false;  // a glow spills past the ink box, so such subtrees are never rastered
    DeviceBox ink;
    SurfacePtr raster;
    int rasterX = 0, rasterY = 0;
    uint64_t lastUsed = 0;
    bool matches(const DisplayObject& o, const cairo_matrix_t& m) const;
  };

  // The entry of this object, emptied when it belonged to a dead object at the same address;
  // null for an object that is not held by a shared pointer.
  Entry* entry(const DisplayObject& o);
  // Ends a frame: entries not used in it are released.
  void sweep();
  void clear() { entries_.clear(); }
  size_t rasters() const;

 private:
  std::unordered_map<const DisplayObject*, Entry> entries_;
  uint64_t frame_ = 1;
};

}  // namespace velmora
