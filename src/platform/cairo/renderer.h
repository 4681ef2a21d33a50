#pragma once
// Draws the display tree with Cairo and Pango, stretched to any target size.
//
// A window's target is kept up to date by repainting only the pixels that changed since the
// last draw into it (see footprint.h); the result is byte for byte what a full redraw gives.
//
// The rule easy to break: nothing that decides a layout may depend on the target size. Text is
// laid out once in design units on an unhinted context and only scaled when painted, so wraps
// are the same in a small window, a large one and a screenshot.
#include <cairo.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class Stage;
class TextField;
class WorkerPool;
struct Art;
struct Symbol;

// Whole pixels of a target.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // True when something on the stage changed since the last draw, or the target size changed
  // (what changed may still be out of sight: draw() then repaints nothing).
  bool needsRedraw(const Stage& stage, int pixelW, int pixelH) const;
  // Brings the target up to date with the stage stretched to pixelW x pixelH (exact fit,
  // non-uniform, top-left origin) and returns the rectangles it repainted: all of it the first
  // time, for another target or size, else only what changed since the last draw into it.
  std::vector<PixelRect> draw(const Stage& stage, cairo_t* cr, int pixelW, int pixelH);
  // Brings the renderer's own picture at the design size 1147x659 up to date with the stage,
  // repainting only what changed since the last one (the window's record is left alone).
  // Valid until the next call or the renderer's end; null on failure.
  cairo_surface_t* screenshot(const Stage& stage);
  // The surface screenshot() paints into, made now when need be (so that its pages can be
  // faulted in ahead); null when it cannot be made. Its pixels mean nothing before the first
  // screenshot().
  cairo_surface_t* screenshotSurface();
  // The picture above written as a PNG; false on failure.
  bool writePng(const Stage& stage, const std::string& path);
  // Sets up the fonts now (their files read, their tables built), so that the first picture
  // does not wait for it; any thread may do this before the renderer is used elsewhere.
  void setUpFonts();
  // From now on screenshot() lays out its texts and paints its tiles with a few painters of its
  // own on the pool, each with text layouts of its own (made now, on the pool), and a draw that
  // repaints many tiles of an image target shares them out the same way. The pixels are the
  // same as one painter's. With `forScreenshots` the painters that measure set up their fonts
  // now, ahead of the first picture. The pool must outlive the renderer.
  void paintOn(WorkerPool& pool, bool forScreenshots = false);
  // Measures now, on the painters and all in one go, the texts that screenshots of these
  // stages will show, so that each font size is set up once for them all and screenshot() finds
  // their texts measured. Nothing without painters of its own.
  void measureForScreenshots(const std::vector<const Stage*>& stages);
  // Lays out ahead, a little at a time and on the thread that draws, the texts that the
  // symbol's placements show (see text_warmer.h); warmText() returns true while some are left.
  void queueText(const Symbol& symbol);
  bool warmText(std::chrono::steady_clock::time_point until);

  // Byte offsets where each line of the text starts, as laid out for drawing (for tests).
  std::vector<int> lineStarts(const TextField& field);
  std::vector<int> captionLineStarts(const Art& art);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
