#include "platform/cairo/rgb_row_filter.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/cairo/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace velmora {

namespace {

// Each byte of `a` less the one of `b` in its place, wrapping round within the byte.
uint32_t byteDifferences(uint32_t a, uint32_t b) {
  constexpr uint32_t kHigh = 0x80808080u;
  return ((a | kHigh) - (b & ~kHigh)) ^ ((a ^ ~b) & kHigh);
}

uint32_t pixelAt(const unsigned char* row, int x) {
  uint32_t px;
  std::memcpy(&px, row + 4 * x, 4);
  return px;
}

// Pixels `from` to `width` of the row, a word at a time.
void filterPixels(const unsigned char* row, int from, int width, unsigned char* out) {
  uint32_t left = from > 0 ? pixelAt(row, from - 1) : 0;
  out += 3 * from;
  int x = from;
  // Each pixel's three bytes at once, as one word whose fourth byte the next pixel overwrites;
  // the last pixel of the row (and every pixel elsewhere) byte by byte, so nothing is written
  // past the row.
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 1 < width; ++x) {
      uint32_t px = pixelAt(row, x);
      uint32_t d = byteDifferences(px, left);
      uint32_t rgb = ((d >> 16) & 0xFF) | (d & 0xFF00) | ((d & 0xFF) << 16);
      std::memcpy(out, &rgb, 4);  // R G B, then a byte the next pixel overwrites
      out += 3;
      left = px;
    }
  }
  for (; x < width; ++x) {
    uint32_t px = pixelAt(row, x);
    uint32_t d = byteDifferences(px, left);
    *out++ = static_cast<unsigned char>(d >> 16);
    *out++ = static_cast<unsigned char>(d >> 8);
    *out++ = static_cast<unsigned char>(d);
    left = px;
  }
}

#if defined(__x86_64__) || defined(__i386__)

// Four pixels at a time: their words less the four words one pixel to the left, then their
// R G B picked out of the B G R A bytes in memory. Each group stores 16 bytes of which only 12
// are its own; the next group overwrites the other four, so a group needs two more pixels after
// it, and the plain path does the last few pixels of the row.
__attribute__((target("ssse3"))) void filterRowSsse3(const unsigned char* row, int width,
                                                     unsigned char* out) {
  const __m128i toRgb = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  int x = 0;
  for (; x + 6 <= width; x += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
    // Nothing is left of the first pixel: zeros shifted in.
    const __m128i left = x == 0 ? _mm_slli_si128(pixels, 4)
                                : _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x - 4));
    const __m128i rgb = _mm_shuffle_epi8(_mm_sub_epi8(pixels, left), toRgb);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), rgb);
  }
  filterPixels(row, x, width, out);
}

#endif

}  // namespace

void filterRgbRowPlain(const unsigned char* row, int width, unsigned char* out) {
  filterPixels(row, 0, width, out);
}

void filterRgbRow(const unsigned char* row, int width, unsigned char* out) {
#if defined(__x86_64__) || defined(__i386__)
  if (cpuHasSsse3()) return filterRowSsse3(row, width, out);
#endif
  filterPixels(row, 0, width, out);
}

}  // namespace velmora
