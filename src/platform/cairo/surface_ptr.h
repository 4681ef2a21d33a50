#pragma once
// A cairo surface owned by one holder, released when it goes.
#include <cairo.h>

#include <memory>

namespace velmora {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

}  // namespace velmora
