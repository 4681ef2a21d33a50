#include "platform/cairo/fresh_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace velmora {

void takePages(unsigned char* data, size_t size) {
  if (!data || size == 0) return;
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
#ifdef MADV_POPULATE_WRITE
  const uintptr_t from = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(data) + size;
  if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0) return;
#endif
  for (size_t at = 0; at < size; at += page) data[at] = 0;  // a byte a page
}

}  // namespace velmora
