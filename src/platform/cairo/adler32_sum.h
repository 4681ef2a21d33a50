#pragma once
// The Adler-32 checksum that ends a zlib stream, faster than zlib's own where the processor has
// the instructions for it, and always exactly zlib's value.
//
// The rule easy to break: the two sums are folded modulo 65521 before 32-bit lanes could
// overflow (after at most 5552 bytes, the bound zlib uses too).
#include <cstddef>
#include <cstdint>

namespace velmora {

// The checksum `adler` (1 for none yet) continued over `size` bytes, as zlib's adler32().
uint32_t adler32Sum(uint32_t adler, const unsigned char* data, size_t size);

}  // namespace velmora
