#pragma once
// Fresh memory costs a page fault the first time each page is written, one by one while the
// first picture is painted or packed; taking the pages ahead, all at once where the system can,
// costs less and moves that out of the first picture.
#include <cstddef>

namespace velmora {

// Makes the pages under data[0, size) present and writable; what they hold is unspecified.
void takePages(unsigned char* data, size_t size);

}  // namespace velmora
