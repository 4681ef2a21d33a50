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

// The pixels of an opaque picture, copied from a surface at once (so that the surface may change
// while they are packed elsewhere): rows of native-endian 0xAARRGGBB words, `stride` bytes apart.
struct PngPixels {
  int width = 0, height = 0, stride = 0;
  std::vector<unsigned char> bytes;
};

// Copies the surface's pixels, reusing the storage; false for a surface with no pixels.
bool takePixels(cairo_surface_t* surface, PngPixels& pixels);
// Makes PNG files' bytes, each picture's bands filtered and packed on up to `threads` threads,
// keeping its buffers from one picture to the next (fresh pages cost more than the packing).
// One picture at a time.
class PngEncoder {
 public:
  explicit PngEncoder(int threads);
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;
  // Empty on failure.
  std::vector<unsigned char> encode(const PngPixels& pixels);

  struct Band;

 private:
  std::vector<Band> bands_;
  int threads_;
};

// One picture with an encoder of its own.
std::vector<unsigned char> encodePng(const PngPixels& pixels, int threads);
// Writes the bytes as the whole file; false when it cannot be written.
bool writeWholeFile(const std::vector<unsigned char>& bytes, const std::string& path);

// All three steps on this thread. False when the file cannot be written.
bool writeOpaquePng(cairo_surface_t* surface, const std::string& path);

}  // namespace velmora
