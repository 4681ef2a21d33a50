#pragma once
// The window's drawing surface: a Cairo image surface of the window's pixel size, uploaded to
// a streaming SDL texture and presented. The surface keeps what was drawn, so a frame uploads
// only the rectangles the renderer repainted.
//
// The rule easy to break: the surface must match the renderer's output size in pixels (not the
// window size, which differs on high-density displays); resize() re-creates both whenever it
// changes.
#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/cairo/renderer.h"

namespace velmora {

class WindowCanvas {
 public:
  using ReadBack = std::function<void(const std::vector<uint32_t>& argb, int w, int h)>;

  explicit WindowCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~WindowCanvas() { release(); }
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  // Matches the renderer's output size; false when no surface could be made.
  bool resize();
  int width() const { return w_; }
  int height() const { return h_; }

  // A context on the surface as last drawn, or on its rows from `top` down (`rows` of them);
  // finish() uploads the rectangles repainted (relative to the same rows).
  cairo_t* begin(int top = 0, int rows = -1);
  void finish(cairo_t* cr, const std::vector<PixelRect>& painted, int top = 0);
  // Shows the last upload; with a read-back, hands it the pixels the renderer produced.
  void present(const ReadBack& readBack = {});
  // Fills the surface with one colour and shows it: a new window shows that until its first
  // picture, and the graphics driver does its first-use set-up then rather than in that frame.
  void showBlank(uint32_t argb);

 private:
  void release();

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  // Surfaces of their own over the rows of the game and of the strip, kept, so that drawing
  // into each can follow change; image surfaces over the same pixels, so that the renderer's
  // painters can draw into them side by side.
  struct Part {
    int top = 0, rows = 0;
    cairo_surface_t* surface = nullptr;
  };
  std::vector<Part> parts_;
  int w_ = 0, h_ = 0;
};

}  // namespace velmora
