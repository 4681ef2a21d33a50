#include "platform/cairo/adler32_sum.h"

#include <zlib.h>

#include <algorithm>

#include "platform/cairo/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace velmora {

namespace {

constexpr uint32_t kModulus = 65521;
// The most bytes after which neither sum can have overflowed 32 bits.
constexpr size_t kMostBeforeFolding = 5552;

#if defined(__x86_64__) || defined(__i386__)

uint32_t laneTotal(__m128i v) {
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}

// For 32 bytes c[0..31] after sums a and b: a grows by their sum, b by 32 a plus the sum of
// (32 - i) c[i]. Lanes gather the byte sums, the weighted sums and the sums of a before each
// block (those count 32 times in b), and are folded into a and b once per stretch. The two
// halves' weighted pairs are added as 16-bit lanes: at most 255 (32 + 31 + 16 + 15), no overflow.
__attribute__((target("ssse3"))) uint32_t adler32Ssse3(uint32_t adler, const unsigned char* p, size_t size) {
  constexpr size_t kBlock = 32, kMostBlocks = kMostBeforeFolding / kBlock;
  uint32_t a = adler & 0xFFFF, b = adler >> 16;
  const __m128i weightsFirst = _mm_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17);
  const __m128i weightsSecond = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
  const __m128i ones = _mm_set1_epi16(1), zero = _mm_setzero_si128();
  while (size >= kBlock) {
    const size_t blocks = std::min(size / kBlock, kMostBlocks);
    size -= kBlock * blocks;
    b += a * static_cast<uint32_t>(kBlock * blocks);
    __m128i sums = zero, weighted = zero, sumsBefore = zero;
    for (size_t i = 0; i < blocks; ++i, p += kBlock) {
      const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
      sumsBefore = _mm_add_epi32(sumsBefore, sums);
      sums = _mm_add_epi32(sums, _mm_add_epi32(_mm_sad_epu8(first, zero), _mm_sad_epu8(second, zero)));
      const __m128i pairs =
          _mm_add_epi16(_mm_maddubs_epi16(first, weightsFirst), _mm_maddubs_epi16(second, weightsSecond));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(pairs, ones));
    }
    weighted = _mm_add_epi32(weighted, _mm_slli_epi32(sumsBefore, 5));
    a = (a + laneTotal(sums)) % kModulus;
    b = (b + laneTotal(weighted)) % kModulus;
  }
  for (; size > 0; --size) a += *p++, b += a;  // fewer than 32 bytes: no fold needed before the end
  return (b % kModulus) << 16 | (a % kModulus);
}

#endif

}  // namespace

uint32_t adler32Sum(uint32_t adler, const unsigned char* data, size_t size) {
#if defined(__x86_64__) || defined(__i386__)
  if (cpuHasSsse3()) return adler32Ssse3(adler, data, size);
#endif
  // zlib takes at most 4 GiB at a time.
  while (size > 0) {
    const size_t n = std::min<size_t>(size, 1u << 30);
    adler = static_cast<uint32_t>(adler32(adler, data, static_cast<uInt>(n)));
    data += n, size -= n;
  }
  return adler;
}

}  // namespace velmora
