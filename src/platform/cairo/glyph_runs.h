#pragma once
// The glyphs of a laid-out text, recorded once as Pango would draw them, so that any thread can
// draw them with cairo alone. Pango's fonts and layouts belong to the thread of their font map,
// and every font map sets up each font size anew (about half a millisecond each); cairo's fonts
// may be shared between threads. Drawing the runs gives the pixels pango_cairo_show_layout()
// gives for the same layout.
//
// The rule easy to break: only what is drawn as plain glyphs is recorded. A text that Pango
// would draw otherwise (a hex box for a missing glyph, a rectangle, a shape, a colour of its
// own) has no runs, and must be drawn from its layout.
#include <cairo.h>
#include <pango/pango.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace velmora {

class GlyphRuns {
 public:
  // The runs of the layout as it stands; null when the text cannot be drawn from runs alone.
  static std::shared_ptr<const GlyphRuns> record(PangoLayout* layout);

  GlyphRuns() = default;
  ~GlyphRuns();
  GlyphRuns(const GlyphRuns&) = delete;
  GlyphRuns& operator=(const GlyphRuns&) = delete;

  // Draws the text with its top-left at the current point, with the current source.
  void show(cairo_t* cr) const;

  struct Glyph {
    uint32_t index;
    int width, xOffset, yOffset;  // Pango units
  };
  struct Run {
    cairo_scaled_font_t* font;  // referenced
    int x, y;                   // Pango units from the layout's origin
    std::vector<Glyph> glyphs;
  };

 private:
  std::vector<Run> runs_;
};

}  // namespace velmora
