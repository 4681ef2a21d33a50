#include "platform/cairo/tile_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/cairo/leaf_painter.h"
#include "platform/shape.h"
#include "platform/stage.h"

namespace velmora {

namespace {

// Curves are flattened to within this many pixels; finer is invisible on placeholder art.
constexpr double kTolerance = 0.3;
// The halo: rings of offset copies of the content, as fractions of the blur radius.
constexpr double kGlowRings[] = {0.45, 0.9};
constexpr double kGlowRingWeight[] = {1.0, 0.5};
constexpr int kGlowDirections = 8;

DeviceBox inkToDevice(cairo_t* cr, const Rect& r) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return toDevice(m, r);
}

void clipToDevice(cairo_t* cr, const DeviceBox& b) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  cairo_clip(cr);
  cairo_set_matrix(cr, &m);
}

}  // namespace

bool TilePainter::skipped(const Footprint* fp) const { return !inGroup_ && fp && !fp->reach.overlaps(tile_); }

void TilePainter::paint(cairo_t* cr, const Stage& stage, const Footprint& fp, const DeviceBox& b,
                        double scaleX, double scaleY) {
  tile_ = b, scaleX_ = scaleX, scaleY_ = scaleY;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  clipToDevice(cr, b);
  setSourceArgb(cr, kStageBackground, 1);
  cairo_paint(cr);
  cairo_set_tolerance(cr, kTolerance);
  cairo_scale(cr, scaleX, scaleY);
  drawObject(cr, stage, 1, &fp);
  cairo_restore(cr);
}

DeviceBox TilePainter::drawObject(cairo_t* cr, const DisplayObject& o, double inherited,
                                  const Footprint* fp) {
  if (!o.shows() || skipped(fp)) return {};
  Matrix lm = o.localMatrix();
  cairo_save(cr);
  cairo_matrix_t m{lm.a, lm.b, lm.c, lm.d, lm.tx, lm.ty};
  cairo_transform(cr, &m);
  double alpha = inherited * o.alpha();
  DeviceBox ink;
  if (o.glow() && o.glow()->alpha > 0) {
    ink = drawGlowing(cr, o, alpha, fp);
  } else if (paintsAsGroup(o)) {
    // Overlapping leaves of a translucent container must not show through each other.
    cairo_push_group(cr);
    ink = drawContent(cr, o, 1, fp);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  } else {
    ink = drawContent(cr, o, alpha, fp);
  }
  cairo_restore(cr);
  return ink;
}

DeviceBox TilePainter::drawContent(cairo_t* cr, const DisplayObject& o, double alpha, const Footprint* fp) {
  DeviceBox ink;
  if (o.kind() == DisplayObject::Kind::Shape) {
    ink = inkToDevice(cr, paintShape(cr, static_cast<const Shape&>(o).art(), alpha, text_));
  } else if (o.kind() == DisplayObject::Kind::TextField) {
    ink = inkToDevice(cr, paintTextField(cr, static_cast<const TextField&>(o), alpha, text_));
  }
  size_t k = 0;  // footprints follow the drawn children in order
  for (const auto& c : o.children()) {
    if (!c->shows()) continue;
    const Footprint* cf = fp && k < fp->children.size() ? &fp->children[k++] : nullptr;
    ink.unite(drawObject(cr, *c, alpha, cf));
  }
  return ink;
}

// The content goes into a group; the halo is that group used as a mask for the glow colour at
// offsets around the content, then the content is painted on top. The halo samples the content
// beside each repainted pixel, so within a repaint the group holds the whole content.
DeviceBox TilePainter::drawGlowing(cairo_t* cr, const DisplayObject& o, double alpha, const Footprint* fp) {
  const GlowFilter& g = *o.glow();
  cairo_save(cr);
  if (fp) {
    // The same clip in every tile, so the content is rasterised the same way in each.
    cairo_reset_clip(cr);
    clipToDevice(cr, {std::floor(fp->reach.x0), std::floor(fp->reach.y0), std::ceil(fp->reach.x1),
                      std::ceil(fp->reach.y1)});
  }
  bool outer = inGroup_;
  inGroup_ = true;
  cairo_push_group(cr);
  DeviceBox ink = drawContent(cr, o, 1, fp);
  cairo_pattern_t* content = cairo_pop_group(cr);
  inGroup_ = outer;
  cairo_restore(cr);
  if (ink.empty()) {
    cairo_pattern_destroy(content);
    return ink;
  }
  double rx = std::max(g.blur, 1.0) * scaleX_, ry = std::max(g.blur, 1.0) * scaleY_;
  DeviceBox reach{ink.x0 - rx - 1, ink.y0 - ry - 1, ink.x1 + rx + 1, ink.y1 + ry + 1};
  cairo_save(cr);
  clipToDevice(cr, reach);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double strength = std::clamp(g.strength, 0.0, 4.0) / 4;
  for (size_t ring = 0; ring < std::size(kGlowRings); ++ring) {
    double passAlpha = std::min(1.0, g.alpha * alpha * strength * kGlowRingWeight[ring]);
    cairo_set_source_rgba(cr, static_cast<double>((g.colour >> 16) & 0xFF) / 255,
                          static_cast<double>((g.colour >> 8) & 0xFF) / 255,
                          static_cast<double>(g.colour & 0xFF) / 255, passAlpha);
    for (int i = 0; i < kGlowDirections; ++i) {
      double angle = 2 * M_PI * i / kGlowDirections;
      cairo_matrix_t shifted = m;
      shifted.x0 += std::cos(angle) * rx * kGlowRings[ring];
      shifted.y0 += std::sin(angle) * ry * kGlowRings[ring];
      cairo_set_matrix(cr, &shifted);
      cairo_mask(cr, content);
    }
  }
  cairo_set_matrix(cr, &m);
  cairo_set_source(cr, content);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(content);
  return reach;
}

}  // namespace velmora
