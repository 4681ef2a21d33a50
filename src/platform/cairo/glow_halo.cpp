#include "platform/cairo/glow_halo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace velmora {

namespace {

// The halo: rings of shifted copies of the content, at these fractions of the blur radius, the
// outer ring fainter, so the glow fades with the distance from the content.
constexpr double kRings[] = {0.45, 0.9};
constexpr double kRingWeight[] = {1.0, 0.5};
constexpr int kDirections = 8;

// x * y / 255 for bytes, rounded to nearest.
inline unsigned byteMul(unsigned x, unsigned y) {
  unsigned t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

PixelBox PixelBox::meet(const PixelBox& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

std::vector<HaloPass> haloPasses(const GlowFilter& g, double opacity, double radiusX, double radiusY) {
  std::vector<HaloPass> passes;
  const double strength = std::clamp(g.strength, 0.0, 4.0) / 4;
  for (size_t ring = 0; ring < std::size(kRings); ++ring) {
    const double a = std::clamp(g.alpha * opacity * strength * kRingWeight[ring], 0.0, 1.0);
    const auto alpha = static_cast<uint8_t>(std::lround(a * 255));
    if (alpha == 0) continue;
    for (int i = 0; i < kDirections; ++i) {
      const double angle = 2 * M_PI * i / kDirections;
      passes.push_back({static_cast<int>(std::lround(std::cos(angle) * radiusX * kRings[ring])),
                        static_cast<int>(std::lround(std::sin(angle) * radiusY * kRings[ring])), alpha});
    }
  }
  return passes;
}

int haloSpread(const std::vector<HaloPass>& passes) {
  int spread = 0;
  for (const HaloPass& p : passes) spread = std::max({spread, std::abs(p.dx), std::abs(p.dy)});
  return spread;
}

void spreadHalo(const ArgbPixels& content, const std::vector<HaloPass>& passes, const PixelBox& out,
                unsigned char* mask, int stride) {
  // The content's coverage as bytes, read once rather than once a pass, as far as the passes
  // reach from `out`.
  const PixelBox from = out.grown(haloSpread(passes)).meet(content.box);
  std::vector<unsigned char> cover(
      from.empty() ? 0 : static_cast<size_t>(from.w()) * static_cast<size_t>(from.h()));
  for (int y = from.y0; y < from.y1; ++y) {
    const unsigned char* row = content.data + static_cast<ptrdiff_t>(y - content.box.y0) * content.stride +
                               4 * static_cast<ptrdiff_t>(from.x0 - content.box.x0);
    unsigned char* c = cover.data() + static_cast<ptrdiff_t>(y - from.y0) * from.w();
    for (int x = 0; x < from.w(); ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, row + 4 * x, 4);
      c[x] = static_cast<unsigned char>(pixel >> 24);
    }
  }
  // The mask holds what each pass leaves uncovered, 255 before the first, and is turned into
  // coverage at the end.
  for (int y = 0; y < out.h(); ++y) std::memset(mask + static_cast<ptrdiff_t>(y) * stride, 255, out.w());
  for (const HaloPass& p : passes) {
    const PixelBox lit = from.shifted(p.dx, p.dy).meet(out);  // where the shifted content falls
    for (int y = lit.y0; y < lit.y1; ++y) {
      const unsigned char* c =
          cover.data() + static_cast<ptrdiff_t>(y - p.dy - from.y0) * from.w() + (lit.x0 - p.dx - from.x0);
      unsigned char* m = mask + static_cast<ptrdiff_t>(y - out.y0) * stride + (lit.x0 - out.x0);
      for (int x = 0; x < lit.w(); ++x) {
        m[x] = static_cast<unsigned char>(byteMul(m[x], 255 - byteMul(p.alpha, c[x])));
      }
    }
  }
  for (int y = 0; y < out.h(); ++y) {
    unsigned char* m = mask + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < out.w(); ++x) m[x] = static_cast<unsigned char>(255 - m[x]);
  }
}

}  // namespace velmora
