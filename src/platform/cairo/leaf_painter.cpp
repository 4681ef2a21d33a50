#include "platform/cairo/leaf_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/shape.h"

namespace velmora {

namespace {

constexpr double kCaptionPadding = 4;  // keeps captions off the outline
constexpr double kFieldGutter = 2;
// No glyph's ink lies further than this many text sizes from its place on its line, no glyph is
// wider and no line is taller.
constexpr double kGlyphReach = 2;

double channel(uint32_t argb, int shift) { return static_cast<double>((argb >> shift) & 0xFF) / 255.0; }
bool opaqueEnough(uint32_t argb) { return (argb >> 24) != 0; }

Rect toRect(const PangoRectangle& r) {
  return {static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
          static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE};
}

// Logical and ink boxes together, at the layout's own origin.
Rect fullTextRect(const TextExtents& x) { return toRect(x.logical).united(toRect(x.ink)); }

// Where a caption's layout starts inside its art, found from what it measures (measuring lays
// out nothing once the text has been measured).
struct Placed {
  double x = 0, y = 0;
  Rect logical, full;
  const TextExtents* measured = nullptr;
};

Placed placeCaption(const Art& art, TextLayouts& text) {
  TextSpec spec = captionSpec(art);
  Placed p;
  const TextExtents& x = text.extents(spec);
  p.measured = &x;
  p.logical = toRect(x.logical), p.full = fullTextRect(x);
  p.x = spec.wrapWidth > 0 ? kCaptionPadding : (art.w - p.logical.w) / 2 - p.logical.x;
  p.y = (art.h - p.logical.h) / 2 - p.logical.y;
  return p;
}

bool hasCaption(const Art& art) { return !art.caption.empty() && opaqueEnough(art.captionColour); }

// The art's fill and outline, without the caption.
Rect bodyInk(const Art& art) {
  Rect ink;
  if (art.w <= 0 || art.h <= 0) return ink;
  if (opaqueEnough(art.fill)) ink = {0, 0, art.w, art.h};
  if (opaqueEnough(art.stroke) && art.strokeWidth > 0) {
    double half = art.strokeWidth / 2;
    ink = ink.united({-half, -half, art.w + art.strokeWidth, art.h + art.strokeWidth});
  }
  return ink;
}

struct PlacedField {
  double x = 0, y = 0;
  Rect inked, full;
  bool spills = false;
  const TextExtents* measured = nullptr;
};

PlacedField placeField(const TextField& field, TextLayouts& text) {
  const TextStyle& style = field.style();
  TextSpec spec = fieldSpec(field);
  PlacedField p;
  const TextExtents& x = text.extents(spec);
  p.measured = &x;
  Rect r = toRect(x.logical);
  p.full = fullTextRect(x);
  double w = field.boxWidth(), h = field.boxHeight();
  p.x = kFieldGutter, p.y = kFieldGutter;
  if (spec.wrapWidth <= 0 && style.align != TextAlign::Left) {
    double room = w - 2 * kFieldGutter - r.w;
    p.x += style.align == TextAlign::Centre ? room / 2 : room;
  }
  p.inked = {p.x + r.x, p.y + r.y, r.w, r.h};
  p.spills = p.inked.x < 0 || p.inked.y < 0 || p.inked.right() > w || p.inked.bottom() > h;
  return p;
}

bool fieldShows(const TextField& field) {
  return !field.text().empty() && opaqueEnough(field.style().colour);
}

}  // namespace

LaidText laidCaption(const Art& art, TextLayouts& text) {
  if (!hasCaption(art)) return {};
  Placed c = placeCaption(art, text);
  return {text.layout(captionSpec(art)), {c.x + c.logical.x, c.y + c.logical.y, c.logical.w, c.logical.h}};
}

LaidText laidFieldText(const TextField& field, TextLayouts& text) {
  if (!fieldShows(field)) return {};
  PlacedField p = placeField(field, text);
  return {text.layout(fieldSpec(field)), p.inked};
}

namespace {

// Quarter circles as Bezier curves: cairo_arc works out its segments on every call, which
// costs more than the whole fill of a small shape.
constexpr double kArcHandle = 0.5522847498;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  double k = r * (1 - kArcHandle), right = x + w, bottom = y + h;
  cairo_move_to(cr, x + r, y);
  cairo_line_to(cr, right - r, y);
  cairo_curve_to(cr, right - k, y, right, y + k, right, y + r);
  cairo_line_to(cr, right, bottom - r);
  cairo_curve_to(cr, right, bottom - k, right - k, bottom, right - r, bottom);
  cairo_line_to(cr, x + r, bottom);
  cairo_curve_to(cr, x + k, bottom, x, bottom - k, x, bottom - r);
  cairo_line_to(cr, x, y + r);
  cairo_curve_to(cr, x, y + k, x + k, y, x + r, y);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double w, double h) {
  double rx = w / 2, ry = h / 2, kx = rx * kArcHandle, ky = ry * kArcHandle;
  cairo_move_to(cr, w, ry);
  cairo_curve_to(cr, w, ry + ky, rx + kx, h, rx, h);
  cairo_curve_to(cr, rx - kx, h, 0, ry + ky, 0, ry);
  cairo_curve_to(cr, 0, ry - ky, rx - kx, 0, rx, 0);
  cairo_curve_to(cr, rx + kx, 0, w, ry - ky, w, ry);
  cairo_close_path(cr);
}

// The outline of a rectangle is filled as a ring (outer path minus inner path): the stroker's
// offset curves are several times dearer than a fill.
void outlineRing(cairo_t* cr, const Art& art) {
  double half = art.strokeWidth / 2, r = std::min({art.radius, art.w / 2, art.h / 2});
  roundedRect(cr, -half, -half, art.w + art.strokeWidth, art.h + art.strokeWidth, r > 0 ? r + half : 0);
  if (art.w > art.strokeWidth && art.h > art.strokeWidth) {
    roundedRect(cr, half, half, art.w - art.strokeWidth, art.h - art.strokeWidth, std::max(r - half, 0.0));
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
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
  return fieldSpecOf(field.text(), field.style(), field.boxWidth());
}

TextSpec fieldSpecOf(std::string_view text, const TextStyle& s, double boxWidth) {
  double wrap = boxWidth - 2 * kFieldGutter;
  return {text, s.size, s.bold, s.align, s.wrap ? std::max(wrap, 1.0) : 0};
}

Rect paintShape(cairo_t* cr, const Art& art, double alpha, TextLayouts& text) {
  Rect ink = bodyInk(art);
  if (art.w > 0 && art.h > 0) {
    bool filled = opaqueEnough(art.fill), outlined = opaqueEnough(art.stroke) && art.strokeWidth > 0;
    bool isEllipse = art.form == ArtForm::Ellipse;
    if (filled || (outlined && isEllipse)) {
      isEllipse ? ellipse(cr, art.w, art.h) : roundedRect(cr, 0, 0, art.w, art.h, art.radius);
    }
    if (filled) {
      setSourceArgb(cr, art.fill, alpha);
      cairo_fill_preserve(cr);
    }
    if (outlined) {
      setSourceArgb(cr, art.stroke, alpha);
      if (isEllipse) {
        cairo_set_line_width(cr, art.strokeWidth);
        cairo_stroke_preserve(cr);
      } else {
        cairo_new_path(cr);
        outlineRing(cr, art);
      }
    }
    cairo_new_path(cr);
  }
  if (!hasCaption(art)) return ink;
  Placed c = placeCaption(art, text);
  setSourceArgb(cr, art.captionColour, alpha);
  cairo_move_to(cr, c.x, c.y);
  text.show(cr, *c.measured, captionSpec(art));
  return ink.united({c.x + c.logical.x, c.y + c.logical.y, c.logical.w, c.logical.h});
}

Rect shapeReach(const Art& art, TextLayouts& text) {
  Rect reach = bodyInk(art);
  if (!hasCaption(art)) return reach;
  Placed c = placeCaption(art, text);
  return reach.united({c.x + c.full.x, c.y + c.full.y, c.full.w, c.full.h});
}

Rect shapeBound(const Art& art) {
  Rect reach = bodyInk(art);
  if (!hasCaption(art)) return reach;
  TextSpec spec = captionSpec(art);
  // Each byte starts at most one line (or one glyph of a line that does not wrap); the caption
  // is centred on the art's middle, and a wrapped line overruns its width by one glyph at most.
  double margin = kGlyphReach * spec.size;
  double extent = (static_cast<double>(spec.text.size()) + 1) * kGlyphReach * spec.size + margin;
  double x0 = art.w / 2 - extent, x1 = art.w / 2 + extent;
  if (spec.wrapWidth > 0) x0 = kCaptionPadding - margin, x1 = kCaptionPadding + spec.wrapWidth + margin;
  return reach.united({x0, art.h / 2 - extent, x1 - x0, 2 * extent});
}

Rect textFieldBound(const TextField& field) {
  if (!fieldShows(field)) return {};
  // Inside its box, or clipped to it when it spills; glyphs may overhang by a margin.
  double margin = kGlyphReach * field.style().size;
  return {-margin, -margin, std::max(field.boxWidth(), 0.0) + 2 * margin,
          std::max(field.boxHeight(), 0.0) + 2 * margin};
}

Rect paintTextField(cairo_t* cr, const TextField& field, double alpha, TextLayouts& text) {
  if (!fieldShows(field)) return {};
  PlacedField p = placeField(field, text);
  double w = field.boxWidth(), h = field.boxHeight();
  // Text stays inside its box; clipping costs, so only when it would spill.
  if (p.spills) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
  }
  setSourceArgb(cr, field.style().colour, alpha);
  cairo_move_to(cr, p.x, p.y);
  text.show(cr, *p.measured, fieldSpec(field));
  if (p.spills) cairo_restore(cr);
  return p.spills ? Rect{0, 0, w, h} : p.inked;
}

Rect textFieldReach(const TextField& field, TextLayouts& text) {
  if (!fieldShows(field)) return {};
  PlacedField p = placeField(field, text);
  Rect box{0, 0, field.boxWidth(), field.boxHeight()};
  if (p.spills) return box;
  // Unclipped: a glyph may overhang its line box.
  return p.inked.united({p.x + p.full.x, p.y + p.full.y, p.full.w, p.full.h});
}

}  // namespace velmora
