#include "platform/cairo/leaf_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/shape.h"

namespace velmora {

namespace {

constexpr double kCaptionPadding = 4;  // keeps captions off the outline
constexpr double kFieldGutter = 2;

double channel(uint32_t argb, int shift) { return static_cast<double>((argb >> shift) & 0xFF) / 255.0; }
bool opaqueEnough(uint32_t argb) { return (argb >> 24) != 0; }

Rect logicalRect(PangoLayout* layout) {
  PangoRectangle r;
  pango_layout_get_extents(layout, nullptr, &r);
  return {static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
          static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE};
}

void outline(cairo_t* cr, const Art& art) {
  if (art.form == ArtForm::Ellipse) {
    cairo_save(cr);
    cairo_translate(cr, art.w / 2, art.h / 2);
    cairo_scale(cr, art.w / 2, art.h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);  // the path stays; the stroke width must not be squashed
    return;
  }
  double r = std::min({art.radius, art.w / 2, art.h / 2});
  if (r <= 0) {
    cairo_rectangle(cr, 0, 0, art.w, art.h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, art.w - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, art.w - r, art.h - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, art.h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace

void setSourceArgb(cairo_t* cr, uint32_t argb, double alpha) {
  cairo_set_source_rgba(cr, channel(argb, 16), channel(argb, 8), channel(argb, 0), channel(argb, 24) * alpha);
}

TextSpec captionSpec(const Art& art) {
  double wrap = art.w - 2 * kCaptionPadding;
  return {art.caption, art.captionSize, false, TextAlign::Centre, wrap > 0 ? wrap : 0};
}

TextSpec fieldSpec(const TextField& field) {
  const TextStyle& s = field.style();
  double wrap = field.boxWidth() - 2 * kFieldGutter;
  return {field.text(), s.size, s.bold, s.align, s.wrap ? std::max(wrap, 1.0) : 0};
}

Rect paintShape(cairo_t* cr, const Art& art, double alpha, TextLayouts& text) {
  Rect ink;
  if (art.w > 0 && art.h > 0) {
    outline(cr, art);
    if (opaqueEnough(art.fill)) {
      setSourceArgb(cr, art.fill, alpha);
      cairo_fill_preserve(cr);
      ink = {0, 0, art.w, art.h};
    }
    if (opaqueEnough(art.stroke) && art.strokeWidth > 0) {
      setSourceArgb(cr, art.stroke, alpha);
      cairo_set_line_width(cr, art.strokeWidth);
      cairo_stroke_preserve(cr);
      double half = art.strokeWidth / 2;
      ink = ink.united({-half, -half, art.w + art.strokeWidth, art.h + art.strokeWidth});
    }
    cairo_new_path(cr);
  }
  if (art.caption.empty() || !opaqueEnough(art.captionColour)) return ink;
  TextSpec spec = captionSpec(art);
  PangoLayout* layout = text.layout(spec);
  Rect r = logicalRect(layout);
  double x = spec.wrapWidth > 0 ? kCaptionPadding : (art.w - r.w) / 2 - r.x;
  double y = (art.h - r.h) / 2 - r.y;
  setSourceArgb(cr, art.captionColour, alpha);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  return ink.united({x + r.x, y + r.y, r.w, r.h});
}

Rect paintTextField(cairo_t* cr, const TextField& field, double alpha, TextLayouts& text) {
  const TextStyle& style = field.style();
  if (field.text().empty() || !opaqueEnough(style.colour)) return {};
  TextSpec spec = fieldSpec(field);
  PangoLayout* layout = text.layout(spec);
  Rect r = logicalRect(layout);
  double w = field.boxWidth(), h = field.boxHeight();
  double x = kFieldGutter, y = kFieldGutter;
  if (spec.wrapWidth <= 0 && style.align != TextAlign::Left) {
    double room = w - 2 * kFieldGutter - r.w;
    x += style.align == TextAlign::Centre ? room / 2 : room;
  }
  Rect inked{x + r.x, y + r.y, r.w, r.h};
  Rect box{0, 0, w, h};
  // Text stays inside its box; clipping costs, so only when it would spill.
  bool spills = inked.x < 0 || inked.y < 0 || inked.right() > w || inked.bottom() > h;
  if (spills) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
  }
  setSourceArgb(cr, style.colour, alpha);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  if (spills) cairo_restore(cr);
  return spills ? box : inked;
}

}  // namespace velmora
