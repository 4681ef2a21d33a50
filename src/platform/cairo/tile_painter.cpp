#include "platform/cairo/tile_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/cairo/glow_halo.h"
#include "platform/cairo/leaf_painter.h"
#include "platform/cairo/surface_ptr.h"
#include "platform/shape.h"
#include "platform/stage.h"

namespace velmora {

namespace {

// Curves are flattened to within this many pixels; finer is invisible on placeholder art.
constexpr double kTolerance = 0.3;

// The whole pixels a box touches.
PixelBox outward(const DeviceBox& b) {
  return {static_cast<int>(std::floor(b.x0)), static_cast<int>(std::floor(b.y0)),
          static_cast<int>(std::ceil(b.x1)), static_cast<int>(std::ceil(b.y1))};
}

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

bool TilePainter::skipped(const Footprint* fp) const { return fp && !fp->reach.overlaps(tile_); }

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

// The content is drawn on a surface of its own; the halo over the region being painted is made
// from the content's coverage (see glow_halo.h) and painted as one mask of the glow colour, then
// the content on top. Both are whole-pixel composites.
DeviceBox TilePainter::drawGlowing(cairo_t* cr, const DisplayObject& o, double alpha, const Footprint* fp) {
  const GlowFilter& g = *o.glow();
  const double rx = std::max(g.blur, 1.0) * scaleX_, ry = std::max(g.blur, 1.0) * scaleY_;
  const std::vector<HaloPass> passes = haloPasses(g, alpha, rx, ry);
  // The content is drawn whole, as far as it can show, the same in every tile: the rasteriser's
  // antialiasing depends on where a surface's edge cuts a shape, and halos of contents cut in
  // different places would not join.
  const int spread = haloSpread(passes);
  const PixelBox region = outward(tile_),
                 target = outward({0, 0, Stage::kWidth * scaleX_, Stage::kHeight * scaleY_});
  const PixelBox box = (fp ? outward(fp->reach) : region.grown(spread)).meet(target.grown(spread));
  if (box.empty()) return {};

  SurfacePtr content(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.w(), box.h()));
  if (cairo_surface_status(content.get()) != CAIRO_STATUS_SUCCESS) return {};
  cairo_surface_set_device_offset(content.get(), -box.x0, -box.y0);  // device pixels stay put
  cairo_t* cc = cairo_create(content.get());
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_set_matrix(cc, &m);
  cairo_set_tolerance(cc, cairo_get_tolerance(cr));
  const DeviceBox outerTile = tile_;
  tile_ = {static_cast<double>(box.x0), static_cast<double>(box.y0), static_cast<double>(box.x1),
           static_cast<double>(box.y1)};
  DeviceBox ink = drawContent(cc, o, 1, fp);
  tile_ = outerTile;
  cairo_destroy(cc);
  cairo_surface_flush(content.get());
  if (ink.empty()) return ink;
  const DeviceBox reach{ink.x0 - rx - 1, ink.y0 - ry - 1, ink.x1 + rx + 1, ink.y1 + ry + 1};

  const PixelBox out = region.meet(box);
  if (out.empty()) return reach;
  SurfacePtr halo(cairo_image_surface_create(CAIRO_FORMAT_A8, out.w(), out.h()));
  if (cairo_surface_status(halo.get()) != CAIRO_STATUS_SUCCESS) return reach;
  cairo_surface_flush(halo.get());
  spreadHalo(
      {cairo_image_surface_get_data(content.get()), cairo_image_surface_get_stride(content.get()), box},
      passes, out, cairo_image_surface_get_data(halo.get()), cairo_image_surface_get_stride(halo.get()));
  cairo_surface_mark_dirty(halo.get());
  cairo_surface_set_device_offset(halo.get(), -out.x0, -out.y0);

  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_rgb(cr, static_cast<double>((g.colour >> 16) & 0xFF) / 255,
                       static_cast<double>((g.colour >> 8) & 0xFF) / 255,
                       static_cast<double>(g.colour & 0xFF) / 255);
  cairo_mask_surface(cr, halo.get(), 0, 0);
  cairo_set_source_surface(cr, content.get(), 0, 0);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  return reach;
}

}  // namespace velmora
