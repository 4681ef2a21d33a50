#pragma once
// Screenshots as PNG files, written fast and always the same for the same pixels: RGB rows with
// the left-neighbour filter, deflated at zlib's fastest level with run-length matching, which suits
// flat placeholder art (a general-purpose encoder spends most of a headless run here).
//
// The rule easy to break: the surface must be opaque (the renderer paints its background
// first); alpha is not written.
#include <cairo.h>

#include <string>

namespace velmora {

// False when the file cannot be written.
bool writeOpaquePng(cairo_surface_t* surface, const std::string& path);

}  // namespace velmora
