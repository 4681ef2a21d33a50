#pragma once
// What each object drew at the last window draw, so that the next one repaints only the pixels
// that can differ: an object's old and new reach when it changed, nothing for a subtree whose
// version, device matrix and inherited alpha are the same.
//
// The rule easy to break: a reach must hold every pixel the object can touch (antialiased
// edges, glyphs that overhang their logical box, a glow's halo), or a regional repaint leaves
// stale pixels that a full redraw would not. Anything that changes how a subtree is composed
// (a glow, an alpha group, the order of children) repaints that whole subtree.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/cairo/text_layouts.h"
#include "platform/display_object.h"

namespace velmora {

// A box in device pixels.
struct DeviceBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return !(x1 > x0 && y1 > y0); }
  void unite(const DeviceBox& o);
  bool overlaps(const DeviceBox& o) const;
};

DeviceBox toDevice(const cairo_matrix_t& m, const Rect& r);

// Is this object a leaf, and does it paint into an offscreen group first?
bool isLeaf(const DisplayObject& o);
bool paintsAsGroup(const DisplayObject& o);

struct Footprint {
  std::weak_ptr<const DisplayObject> object;
  const DisplayObject* address = nullptr;
  uint64_t version = 0;
  cairo_matrix_t matrix{};          // the object's own device matrix
  double inherited = 1;             // alpha from its ancestors
  bool composed = false;            // glowing or painted as a group: changes repaint it whole
  DeviceBox reach;                  // every pixel the subtree may touch
  std::vector<Footprint> children;  // the drawn children, in drawing order

  bool sameAs(const DisplayObject& o, const cairo_matrix_t& m, double alpha) const;
};

// What to repaint, as tiles of the target. A tile is always painted on its own under a clip of
// exactly its pixels, in a regional repaint and in a full one alike: the rasteriser's
// antialiasing depends on where a clip cuts a shape, so only the same clips give the same bytes.
class Damage {
 public:
  static constexpr int kTileW = 128, kTileH = 128;

  Damage(int w, int h);
  void add(const DeviceBox& b);  // what lies outside the target is dropped
  void addAll();
  bool empty() const;
  size_t tileCount() const;
  // The tiles to paint, row by row, each as its pixel rectangle.
  std::vector<DeviceBox> tiles() const;
  // Neighbouring tiles of a row merged, for uploading.
  std::vector<DeviceBox> runs() const;

 private:
  DeviceBox tile(int col, int row) const;
  int w_, h_, cols_, rows_;
  std::vector<bool> dirty_;
};

// Measures the stage into a new footprint, reusing unchanged subtrees of `old` and adding to
// `damage` whatever differs. scaleX/scaleY map design units to pixels. A leaf wholly out of sight
// is given a bound of its reach instead of its exact reach, so its text is not laid out: it
// then adds no damage and is painted in no tile, exactly as with its exact reach.
class FootprintTracker {
 public:
  explicit FootprintTracker(TextLayouts& text) : text_(text) {}
  Footprint track(const DisplayObject& stage, double scaleX, double scaleY, Footprint* old, Damage& damage);

 private:
  Footprint measure(const DisplayObject& o, const cairo_matrix_t& m, double inherited);
  void compare(const DisplayObject& o, const cairo_matrix_t& m, double inherited, Footprint* old,
               Footprint& out, Damage& damage);
  void measureChildren(const DisplayObject& o, const cairo_matrix_t& m, double alpha, Footprint& out);

  // True when the box lies wholly outside the target, edge pixels included.
  bool outOfSight(const DeviceBox& b) const;

  TextLayouts& text_;
  double scaleX_ = 1, scaleY_ = 1;
  double targetW_ = 0, targetH_ = 0;
  int glowing_ = 0;  // glowing ancestors of what is measured: their clip follows exact reaches
};

}  // namespace velmora
