#include "platform/cairo/deflate_rows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

namespace {

constexpr size_t kMinMatch = 3, kMaxMatch = 258;
constexpr size_t kWindow = 32768;

// Bits go out least significant first; Huffman codes are stored reversed to suit that.
class BitWriter {
 public:
  explicit BitWriter(unsigned char* out) : start_(out), out_(out) {}
  void put(uint32_t value, int n) {
    bits_ |= static_cast<uint64_t>(value) << count_;
    count_ += n;
    if (count_ >= 32) {
      for (int i = 0; i < 4; ++i) *out_++ = static_cast<unsigned char>(bits_ >> (8 * i));
      bits_ >>= 32, count_ -= 32;
    }
  }
  // Pads to a byte boundary with zero bits.
  void align() {
    while (count_ > 0) {
      *out_++ = static_cast<unsigned char>(bits_);
      bits_ >>= 8, count_ = std::max(count_ - 8, 0);
    }
    bits_ = 0;
  }
  void byte(unsigned char b) { *out_++ = b; }  // only when aligned
  size_t written() const { return static_cast<size_t>(out_ - start_); }

 private:
  unsigned char* start_;
  unsigned char* out_;
  uint64_t bits_ = 0;
  int count_ = 0;
};

uint32_t reversed(uint32_t code, int n) {
  uint32_t r = 0;
  for (int i = 0; i < n; ++i) r |= ((code >> i) & 1) << (n - 1 - i);
  return r;
}

struct Code {
  uint32_t bits = 0;  // reversed, ready to put
  int length = 0;
};

// A length or distance as its code plus extra bits, all put at once.
struct Coded {
  uint32_t bits = 0;
  int length = 0;
};

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed codes of literals and lengths (symbols 0..287) and of distances.
struct Tables {
  std::array<Code, 288> symbol;
  std::array<Coded, kMaxMatch + 1> length;  // by match length
  Tables() {
    for (uint32_t s = 0; s < 288; ++s) {
      if (s < 144)
        symbol[s] = {reversed(0x30 + s, 8), 8};
      else if (s < 256)
        symbol[s] = {reversed(0x190 + s - 144, 9), 9};
      else if (s < 280)
        symbol[s] = {reversed(s - 256, 7), 7};
      else
        symbol[s] = {reversed(0xC0 + s - 280, 8), 8};
    }
    for (size_t len = kMinMatch; len <= kMaxMatch; ++len) {
      size_t i = kLengthBase.size() - 1;  // 258 has a code of its own, the last
      while (static_cast<size_t>(kLengthBase[i]) > len) --i;
      const Code& code = symbol[257 + i];
      uint32_t extra = static_cast<uint32_t>(len) - static_cast<uint32_t>(kLengthBase[i]);
      length[len] = {code.bits | (extra << code.length), code.length + kLengthExtra[i]};
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

Coded distanceCode(size_t distance) {
  size_t i = kDistanceBase.size() - 1;
  while (static_cast<size_t>(kDistanceBase[i]) > distance) --i;
  uint32_t extra = static_cast<uint32_t>(distance) - static_cast<uint32_t>(kDistanceBase[i]);
  return {reversed(static_cast<uint32_t>(i), 5) | (extra << 5), 5 + kDistanceExtra[i]};
}

// How many bytes from `a` equal those from `b`, up to `limit`: 32 then 16 at a time where the
// baseline has vectors (matches are mostly long: whole flat stretches, rows like the one above).
size_t sameBytes(const unsigned char* a, const unsigned char* b, size_t limit) {
  size_t n = 0;
#if defined(__SSE2__)
  auto same16 = [a, b](size_t at) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at)));
  };
  while (n + 32 <= limit && _mm_movemask_epi8(_mm_and_si128(same16(n), same16(n + 16))) == 0xFFFF) n += 32;
  auto differing = [&same16](size_t at) {
    return ~static_cast<unsigned>(_mm_movemask_epi8(same16(at))) & 0xFFFF;
  };
  while (n + 16 <= limit) {
    if (unsigned differ = differing(n)) return n + static_cast<size_t>(__builtin_ctz(differ));
    n += 16;
  }
  // The last few bytes as the last 16 before the limit, those before them already found equal.
  if (n < limit && limit >= 16) {
    const size_t at = limit - 16;
    const unsigned differ = differing(at);
    return differ ? at + static_cast<size_t>(__builtin_ctz(differ)) : limit;
  }
#endif
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + static_cast<size_t>(__builtin_ctzll(x ^ y) / 8);
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// The length of the match `a` makes with `b`, up to `limit`; 0 for one too short to code (which
// changes no choice below). Most places in a noisy stretch differ at their first byte.
size_t matchLength(const unsigned char* a, const unsigned char* b, size_t limit) {
  if (limit < kMinMatch || a[0] != b[0]) return 0;
  const size_t n = sameBytes(a, b, limit);
  return n >= kMinMatch ? n : 0;
}

}  // namespace

size_t deflateRowsBound(size_t size) { return size + size / 8 + 64; }

size_t deflateRows(const unsigned char* data, size_t size, size_t rowBytes, bool last, unsigned char* out) {
  const Tables& t = tables();
  BitWriter w(out);
  w.put(last ? 1 : 0, 1);  // the final block?
  w.put(1, 2);             // fixed codes
  const bool rowsMatch = rowBytes > 0 && rowBytes <= kWindow;
  const Coded rowDistance = rowsMatch ? distanceCode(rowBytes) : Coded{};
  const Coded byteDistance = distanceCode(1);
  size_t i = 0;
  while (i < size) {
    const size_t limit = std::min(kMaxMatch, size - i);
    const size_t above = rowsMatch && i >= rowBytes ? matchLength(data + i, data + i - rowBytes, limit) : 0;
    // A row match as long as it may be wins over any run: no need to look for one.
    const size_t run = i >= 1 && above < limit ? matchLength(data + i, data + i - 1, limit) : 0;
    if (above > 0 && above >= run) {
      const Coded& len = t.length[above];
      w.put(len.bits, len.length);
      w.put(rowDistance.bits, rowDistance.length);
      i += above;
    } else if (run > 0) {
      const Coded& len = t.length[run];
      w.put(len.bits, len.length);
      w.put(byteDistance.bits, byteDistance.length);
      i += run;
    } else {
      const Code& lit = t.symbol[data[i]];
      w.put(lit.bits, lit.length);
      ++i;
    }
  }
  const Code& end = t.symbol[256];
  w.put(end.bits, end.length);
  if (!last) {
    // An empty stored block: ends the part on a byte boundary.
    w.put(0, 1);
    w.put(0, 2);
    w.align();
    for (unsigned char b : {0x00, 0x00, 0xFF, 0xFF}) w.byte(b);
  } else {
    w.align();
  }
  return w.written();
}

}  // namespace velmora
