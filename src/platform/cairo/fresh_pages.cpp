#include "platform/cairo/fresh_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace velmora {

namespace {

struct Mapping {
  void* at;
  size_t size;
};

const cairo_user_data_key_t kMappingKey{};

void unmap(void* data) {
  auto* m = static_cast<Mapping*>(data);
  munmap(m->at, m->size);
  delete m;
}

}  // namespace

void takePages(unsigned char* data, size_t size) {
  if (!data || size == 0) return;
  // A write to each page, one fault at a time. Asking the system for the whole range in one call
  // (MADV_POPULATE_WRITE) holds the process's memory map while it fills it, which stalls every
  // thread that maps memory or starts one meanwhile (painters setting up fonts do both).
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = reinterpret_cast<uintptr_t>(data), end = begin + size;
  for (uintptr_t at = begin & ~(page - 1); at < end; at += page) data[std::max(at, begin) - begin] = 0;
}

cairo_surface_t* newFreshImageSurface(int width, int height) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (width <= 0 || height <= 0 || stride <= 0)
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height);
  void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(at),
                                                                 CAIRO_FORMAT_ARGB32, width, height, stride);
  auto* mapping = new Mapping{at, size};
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &kMappingKey, mapping, unmap) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    unmap(mapping);
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  }
  return surface;
}

}  // namespace velmora
