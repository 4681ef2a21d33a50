#pragma once
// A glow's halo as an 8-bit mask: the coverage of the content it surrounds, shifted by whole
// pixels in rings round the content and laid over itself. Whole-pixel shifts need no filtering,
// and the mask is composited once, so a halo costs a few byte operations per pixel.
//
// The rule easy to break: the halo at a pixel depends only on the content's coverage within
// the spread of the passes around it, never on which part of the halo is asked for, so tiles
// painted apart, in any order, join without seams.
#include <cstdint>
#include <vector>

#include "platform/display_object.h"

namespace velmora {

// Whole device pixels [x0, x1) x [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
  PixelBox grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  PixelBox shifted(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  PixelBox meet(const PixelBox& o) const;
};

// One copy of the content's coverage, shifted by (dx, dy) pixels, at opacity alpha / 255.
struct HaloPass {
  int dx = 0, dy = 0;
  uint8_t alpha = 0;
};

// The passes of glow `g` round content shown at `opacity`, its blur radii in device pixels.
std::vector<HaloPass> haloPasses(const GlowFilter& g, double opacity, double radiusX, double radiusY);

// The largest shift of the passes: how far the halo spreads beyond the content, in pixels.
int haloSpread(const std::vector<HaloPass>& passes);

// Premultiplied ARGB32 pixels (alpha in the top byte of each 32-bit pixel) covering `box`.
struct ArgbPixels {
  const unsigned char* data = nullptr;
  int stride = 0;
  PixelBox box;
};

// Writes the halo's coverage over `out` into 8-bit rows `stride` bytes apart: 1 - (1 - a1 c1)
// (1 - a2 c2)..., with c the content's coverage under each shift, which is what painting the
// glow colour through each shifted copy in turn would leave. The content outside its box is
// taken as empty.
void spreadHalo(const ArgbPixels& content, const std::vector<HaloPass>& passes, const PixelBox& out,
                unsigned char* mask, int stride);

}  // namespace velmora
