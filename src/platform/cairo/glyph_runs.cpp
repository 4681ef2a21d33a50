#include "platform/cairo/glyph_runs.h"

#include <pango/pangocairo.h>

namespace velmora {

// A Pango renderer that draws nothing and keeps what it is asked to draw. A GObject class, so
// laid out in C: the instance and class structs begin with their parents'.
struct RunRecorder {
  PangoRenderer parent;
  std::vector<GlyphRuns::Run>* into;
  bool plain;  // only glyphs Pango would draw with cairo_show_glyphs so far
};

struct RunRecorderClass {
  PangoRendererClass parent;
};

namespace {

GType runRecorderType();

RunRecorder* recorderOf(PangoRenderer* r) { return reinterpret_cast<RunRecorder*>(r); }

void recordGlyphs(PangoRenderer* r, PangoFont* font, PangoGlyphString* glyphs, int x, int y) {
  RunRecorder* rec = recorderOf(r);
  // A colour from the text's own attributes would replace the caller's.
  if (pango_renderer_get_color(r, PANGO_RENDER_PART_FOREGROUND) ||
      pango_renderer_get_alpha(r, PANGO_RENDER_PART_FOREGROUND)) {
    rec->plain = false;
    return;
  }
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
    rec->plain = false;
    return;
  }
  GlyphRuns::Run run{cairo_scaled_font_reference(scaled), x, y, {}};
  run.glyphs.reserve(static_cast<size_t>(glyphs->num_glyphs));
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& g = glyphs->glyphs[i];
    // Missing glyphs are drawn as hex boxes, by Pango alone (a missing space as nothing).
    if (g.glyph != PANGO_GLYPH_EMPTY && (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) &&
        g.glyph != (0x20 | PANGO_GLYPH_UNKNOWN_FLAG)) {
      rec->plain = false;
    }
    run.glyphs.push_back({g.glyph, g.geometry.width, g.geometry.x_offset, g.geometry.y_offset});
  }
  rec->into->push_back(std::move(run));
}

void recordOther(PangoRenderer* r) { recorderOf(r)->plain = false; }
void recordRectangle(PangoRenderer* r, PangoRenderPart, int, int, int, int) { recordOther(r); }
void recordUnderline(PangoRenderer* r, int, int, int, int) { recordOther(r); }
void recordTrapezoid(PangoRenderer* r, PangoRenderPart, double, double, double, double, double, double) {
  recordOther(r);
}
void recordGlyph(PangoRenderer* r, PangoFont*, PangoGlyph, double, double) { recordOther(r); }
void recordShape(PangoRenderer* r, PangoAttrShape*, int, int) { recordOther(r); }

void initClass(gpointer klass, gpointer) {
  auto* c = static_cast<PangoRendererClass*>(klass);
  c->draw_glyphs = recordGlyphs;
  c->draw_rectangle = recordRectangle;
  c->draw_error_underline = recordUnderline;
  c->draw_trapezoid = recordTrapezoid;
  c->draw_glyph = recordGlyph;
  c->draw_shape = recordShape;
}

GType runRecorderType() {
  static const GType type =
      g_type_register_static_simple(PANGO_TYPE_RENDERER, "VelmoraRunRecorder", sizeof(RunRecorderClass),
                                    initClass, sizeof(RunRecorder), nullptr, GTypeFlags{});
  return type;
}

}  // namespace

std::shared_ptr<const GlyphRuns> GlyphRuns::record(PangoLayout* layout) {
  auto runs = std::make_shared<GlyphRuns>();
  auto* rec = static_cast<RunRecorder*>(g_object_new(runRecorderType(), nullptr));
  rec->into = &runs->runs_;
  rec->plain = true;
  pango_renderer_draw_layout(&rec->parent, layout, 0, 0);
  bool plain = rec->plain;
  g_object_unref(rec);
  return plain ? runs : nullptr;
}

GlyphRuns::~GlyphRuns() {
  for (Run& r : runs_) cairo_scaled_font_destroy(r.font);
}

void GlyphRuns::show(cairo_t* cr) const {
  double x0, y0;
  cairo_get_current_point(cr, &x0, &y0);
  std::vector<cairo_glyph_t> out;
  for (const Run& r : runs_) {
    // The same steps as Pango's cairo renderer, so the positions come out bit for bit the same.
    const double baseX = x0 + static_cast<double>(r.x) / PANGO_SCALE;
    const double baseY = y0 + static_cast<double>(r.y) / PANGO_SCALE;
    out.clear();
    int position = 0;
    for (const Glyph& g : r.glyphs) {
      if (g.index != PANGO_GLYPH_EMPTY && !(g.index & PANGO_GLYPH_UNKNOWN_FLAG)) {
        double cx = baseX + static_cast<double>(position + g.xOffset) / PANGO_SCALE;
        double cy = g.yOffset == 0 ? baseY : baseY + static_cast<double>(g.yOffset) / PANGO_SCALE;
        out.push_back({g.index, cx, cy});
      }
      position += g.width;
    }
    cairo_save(cr);
    cairo_set_scaled_font(cr, r.font);
    cairo_show_glyphs(cr, out.data(), static_cast<int>(out.size()));
    cairo_restore(cr);
  }
  cairo_move_to(cr, x0, y0);
}

}  // namespace velmora
