#pragma once
// Draws the display tree with Cairo and Pango, stretched to any target size.
//
// The rule easy to break: nothing that decides a layout may depend on the target size. Text is
// laid out once in design units on an unhinted context and only scaled when painted, so wraps
// are the same in a small window, a large one and a screenshot.
#include <cairo.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class Stage;
class TextField;
struct Art;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // True when something on the stage changed since the last draw, or the target size changed.
  bool needsRedraw(const Stage& stage, int pixelW, int pixelH) const;
  // Draws the stage stretched to pixelW x pixelH (exact fit, non-uniform, top-left origin).
  void draw(Stage& stage, cairo_t* cr, int pixelW, int pixelH);
  // Renders at the design size 1147x659 and writes a PNG; false on failure.
  bool writePng(Stage& stage, const std::string& path);

  // Byte offsets where each line of the text starts, as laid out for drawing (for tests).
  std::vector<int> lineStarts(const TextField& field);
  std::vector<int> captionLineStarts(const Art& art);
  // Rasters of unchanged busy subtrees are kept between draws (on by default). writePng never
  // uses them, so screenshots do not depend on what was drawn before.
  void setSubtreeCaching(bool on);
  size_t cachedSubtrees() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora
