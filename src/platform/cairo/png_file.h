#pragma once
// Screenshots as PNG files, written fast and always the same for the same pixels: RGB rows with
// the left-neighbour filter, deflated at zlib's fastest level with run-length matching, which suits
// flat placeholder art (a general-purpose encoder spends most of a headless run here).
//
// The rows are cut into a fixed number of bands, each deflated on its own (so that the bands can
// be packed on several threads) and joined into one zlib stream. The rules easy to break: the
// bands depend only on the picture's height, never on how many threads pack them, so the bytes
// are the same on every machine; and the surface must be opaque (the renderer paints its
// background first): alpha is not written.
#include <cairo.h>

#include <string>
#include <vector>

namespace velmora {

// The filtered rows of an opaque picture, ready to be packed; taken from a surface at once, so
// that the surface may change while the rows are packed elsewhere.
struct PngRows {
  int width = 0, height = 0;
  std::vector<unsigned char> bytes;  // per row: the filter byte, then R G B per pixel
};

// Fills `rows` from the surface, reusing its storage; false for a surface with no pixels.
bool takeRows(cairo_surface_t* surface, PngRows& rows);
// The PNG file's bytes, its bands packed on up to `threads` threads; empty on failure.
std::vector<unsigned char> encodePng(const PngRows& rows, int threads);
// Writes the bytes as the whole file; false when it cannot be written.
bool writeWholeFile(const std::vector<unsigned char>& bytes, const std::string& path);

// All three steps on this thread. False when the file cannot be written.
bool writeOpaquePng(cairo_surface_t* surface, const std::string& path);

}  // namespace velmora
