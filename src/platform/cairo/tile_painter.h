#pragma once
// Paints tiles of the display tree, each under a clip of exactly its pixels, from the footprint
// the tracker has just measured (subtrees wholly outside the tile are skipped).
//
// The rule that makes several painters at once safe: each paints on a thread of its own with
// text layouts and a Cairo context (and surface object) of its own, the tree and the footprint
// are only read, and no two paint a pixel of the same tile.
#include <cairo.h>

#include "platform/cairo/footprint.h"
#include "platform/cairo/text_layouts.h"

namespace velmora {

class Stage;

class TilePainter {
 public:
  explicit TilePainter(TextLayouts& text) : text_(text) {}
  // Paints the tile `b` (device pixels) of the stage, scaled from design units to pixels.
  void paint(cairo_t* cr, const Stage& stage, const Footprint& fp, const DeviceBox& b, double scaleX,
             double scaleY);

 private:
  // Each returns the ink it painted, in device pixels (a glow's halo included).
  DeviceBox drawObject(cairo_t* cr, const DisplayObject& o, double inherited, const Footprint* fp);
  DeviceBox drawContent(cairo_t* cr, const DisplayObject& o, double alpha, const Footprint* fp);
  DeviceBox drawGlowing(cairo_t* cr, const DisplayObject& o, double alpha, const Footprint* fp);
  bool skipped(const Footprint* fp) const;

  TextLayouts& text_;
  double scaleX_ = 1, scaleY_ = 1;  // design units to pixels
  DeviceBox tile_;                  // the region being painted: a tile, or the surface of a glow's content
};

}  // namespace velmora
