#pragma once
// Fresh memory costs a page fault the first time each page is written, one by one while the
// first picture is painted or packed; taking the pages ahead, on a thread with nothing else to
// do, moves that out of the first picture.
#include <cairo.h>

#include <cstddef>

namespace velmora {

// Makes the pages under data[0, size) present and writable; what they hold is unspecified.
void takePages(unsigned char* data, size_t size);

// An ARGB32 image surface over pages mapped for it alone, released with it. Unlike one from the
// heap, whose memory may have served others and must then be cleared page by page on the
// caller's thread, fresh pages come zeroed and cost nothing until touched (see takePages). An
// error surface when the pages cannot be had, as cairo_image_surface_create() gives.
cairo_surface_t* newFreshImageSurface(int width, int height);

}  // namespace velmora
