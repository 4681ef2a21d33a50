/*
 * Drawing goes into a Cairo surface in memory, and the repainted rectangles are copied from it
 * into an SDL texture of the same size. resize() must have succeeded before begin() gives a
 * context; that context goes to finish(), which uploads and destroys it, and present() shows the
 * texture. Contexts on a band of rows write into the same pixels as the whole surface.
 */
#include "platform/sdl/window_canvas.h"

#include <cstddef>
#include <cstdio>

#include "platform/cairo/leaf_painter.h"

namespace velmora {

void WindowCanvas::release() {
  // The parts borrow surface_'s pixels, so they go before the surface that owns them.
  for (Part& p : parts_) cairo_surface_destroy(p.surface);
  parts_.clear();
  if (texture_) SDL_DestroyTexture(texture_);
  if (surface_) cairo_surface_destroy(surface_);
  texture_ = nullptr;
  surface_ = nullptr;
  w_ = h_ = 0;
}

bool WindowCanvas::resize() {
  int w = 0, h = 0;
  // Without a usable output size the old pair stays, and the result tells whether there is one.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return texture_ != nullptr;
  if (texture_ && w == w_ && h == h_) return true;
  release();
  // Cairo's ARGB32 is premultiplied native-endian ARGB, which SDL calls ARGB8888.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (!texture_ || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "velmora: cannot make a %dx%d drawing surface: %s\n", w, h, SDL_GetError());
    release();
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  w_ = w, h_ = h;
  return true;
}

cairo_t* WindowCanvas::begin(int top, int rows) {
  if (!surface_) return nullptr;
  if (top == 0 && rows < 0) return cairo_create(surface_);
  for (const Part& p : parts_) {
    if (p.top == top && p.rows == rows) return cairo_create(p.surface);
  }
  const int stride = cairo_image_surface_get_stride(surface_);
  // Drawing still pending must reach memory before a second surface shares it.
  cairo_surface_flush(surface_);
  cairo_surface_t* part = cairo_image_surface_create_for_data(
      cairo_image_surface_get_data(surface_) + static_cast<ptrdiff_t>(top) * stride, CAIRO_FORMAT_ARGB32, w_,
      rows, stride);
  parts_.push_back({top, rows, part});
  return cairo_create(part);
}

void WindowCanvas::finish(cairo_t* cr, const std::vector<PixelRect>& painted, int top) {
  if (!cr) return;
  cairo_surface_flush(cairo_get_target(cr));
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (const PixelRect& p : painted) {
    SDL_Rect r{p.x, p.y + top, p.w, p.h};
    // With top 100, p.y 5, p.x 10 and a stride of 3200, the source starts at 105 * 3200 + 40 =
    // 336040 bytes.
    SDL_UpdateTexture(texture_, &r, data + static_cast<ptrdiff_t>(p.y + top) * stride + 4 * p.x, stride);
  }
}

void WindowCanvas::present(const ReadBack& readBack) {
  SDL_RenderClear(renderer_);
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  if (readBack && texture_) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w_) * static_cast<size_t>(h_));
    // Read before SDL_RenderPresent, which leaves the back buffer undefined.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w_ * 4) == 0) {
      readBack(pixels, w_, h_);
    }
  }
  SDL_RenderPresent(renderer_);
}

void WindowCanvas::showBlank(uint32_t argb) {
  if (!surface_) return;
  cairo_t* cr = cairo_create(surface_);
  setSourceArgb(cr, argb, 1);
  // SOURCE replaces the old pixels, alpha included, instead of blending over them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  finish(cr, {{0, 0, w_, h_}});
  present();
}

}  // namespace velmora
