// A halo is made tile by tile: any part of it must hold the bytes of the same part of the whole,
// and the passes laid over each other must cover as painting them in turn would.
#include "platform/cairo/glow_halo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace velmora;

namespace {

// Premultiplied ARGB32 content over `box` with the given alpha at each pixel, from `alphaAt`.
struct Content {
  PixelBox box;
  std::vector<unsigned char> bytes;
  template <typename F>
  Content(PixelBox b, F alphaAt) : box(b), bytes(static_cast<size_t>(4 * b.w() * b.h())) {
    for (int y = b.y0; y < b.y1; ++y) {
      for (int x = b.x0; x < b.x1; ++x) {
        const uint32_t a = alphaAt(x, y), pixel = a << 24 | (a / 2) << 8;
        std::memcpy(&bytes[static_cast<size_t>(4 * ((y - b.y0) * b.w() + x - b.x0))], &pixel, 4);
      }
    }
  }
  ArgbPixels pixels() const { return {bytes.data(), 4 * box.w(), box}; }
};

std::vector<unsigned char> halo(const Content& c, const std::vector<HaloPass>& passes, const PixelBox& out) {
  const int stride = out.w() + 3;  // rows with slack, as an image surface may have
  std::vector<unsigned char> mask(static_cast<size_t>(stride * out.h()), 7);
  spreadHalo(c.pixels(), passes, out, mask.data(), stride);
  std::vector<unsigned char> tight;
  for (int y = 0; y < out.h(); ++y) tight.insert(tight.end(), &mask[y * stride], &mask[y * stride] + out.w());
  return tight;
}

}  // namespace

TEST(GlowHalo, AnyPartHoldsTheBytesOfTheWhole) {
  const Content shape({-5, 3, 60, 41},
                      [](int x, int y) { return static_cast<uint32_t>((x * 37 + y * 11) % 256); });
  const std::vector<HaloPass> passes = haloPasses(GlowFilter{0xFFFFFF, 0.9, 7, 3}, 0.8, 7.5, 5.25);
  const int spread = haloSpread(passes);
  const PixelBox whole = shape.box.grown(spread);
  const std::vector<unsigned char> all = halo(shape, passes, whole);
  for (const PixelBox& part : {PixelBox{-20, -10, 13, 9}, PixelBox{13, 9, 128, 128}, PixelBox{0, 0, 1, 1},
                               PixelBox{40, 30, 75, 47}}) {
    const PixelBox in = part.meet(whole);
    const std::vector<unsigned char> got = halo(shape, passes, in);
    for (int y = in.y0; y < in.y1; ++y) {
      for (int x = in.x0; x < in.x1; ++x) {
        ASSERT_EQ(got[static_cast<size_t>((y - in.y0) * in.w() + x - in.x0)],
                  all[static_cast<size_t>((y - whole.y0) * whole.w() + x - whole.x0)])
            << "pixel " << x << "," << y;
      }
    }
  }
}

TEST(GlowHalo, PassesCoverAsPaintingThemInTurn) {
  const Content dot({10, 10, 11, 11}, [](int, int) { return 255u; });
  struct Case {
    const char* what;
    std::vector<HaloPass> passes;
    int x, y, want;
  };
  const Case cases[] = {
      {"a shifted copy", {{3, -2, 200}}, 13, 8, 200},
      {"nothing where no copy falls", {{3, -2, 200}}, 10, 10, 0},
      {"two halves laid over each other", {{0, 0, 128}, {0, 0, 128}}, 10, 10, 192},
      {"copies apart", {{1, 0, 255}, {-1, 0, 100}}, 9, 10, 100},
  };
  for (const Case& c : cases) {
    const PixelBox out{5, 5, 16, 16};
    EXPECT_EQ(halo(dot, c.passes, out)[static_cast<size_t>((c.y - 5) * out.w() + c.x - 5)], c.want) << c.what;
  }
}

// Shifts are rounded to whole pixels, and the reach of a glowing object allows a pixel more
// than the blur radius round its content.
TEST(GlowHalo, PassesSpreadNoFurtherThanTheBlurRadiusRounded) {
  for (double radius : {0.6, 1.0, 1.5, 3.3, 7.0, 12.6, 31.5}) {
    const std::vector<HaloPass> passes = haloPasses(GlowFilter{}, 1, radius, radius / 2);
    EXPECT_LE(haloSpread(passes), radius + 0.5) << radius;
    for (const HaloPass& p : passes) EXPECT_LE(std::abs(p.dy), radius / 2 + 0.5) << radius;
  }
  EXPECT_TRUE(haloPasses(GlowFilter{0xFFFFFF, 1, 7, 0}, 1, 7, 7).empty()) << "no strength, no halo";
}
