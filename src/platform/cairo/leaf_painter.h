#pragma once
// Painting of the art leaves: placeholder shapes with their captions, and text fields.
//
// The rule easy to break: every measure here is in the leaf's own design units and the text
// specs must be the same ones the tests read back, so the caller's matrix alone does the scaling.
#include <cairo.h>

#include <cstdint>

#include "platform/cairo/text_layouts.h"
#include "platform/geometry.h"

namespace velmora {

class TextField;

// The colour the stage shows where nothing is drawn.
inline constexpr uint32_t kStageBackground = 0xFF303030;

TextSpec captionSpec(const Art& art);
TextSpec fieldSpec(const TextField& field);
// The same for a field of that box width and style showing `text`.
TextSpec fieldSpecOf(std::string_view text, const TextStyle& style, double boxWidth);

// Text as it is drawn, for measuring it: its layout (owned by `text`, see TextLayouts::layout)
// and what it inks, in the leaf's own coordinates. A caption or field that draws nothing has a
// null layout.
struct LaidText {
  PangoLayout* layout = nullptr;
  Rect ink;
};
LaidText laidCaption(const Art& art, TextLayouts& text);
LaidText laidFieldText(const TextField& field, TextLayouts& text);

void setSourceArgb(cairo_t* cr, uint32_t argb, double alpha);

// Each returns what it inked, in the leaf's own coordinates (empty when nothing).
Rect paintShape(cairo_t* cr, const Art& art, double alpha, TextLayouts& text);
Rect paintTextField(cairo_t* cr, const TextField& field, double alpha, TextLayouts& text);

// Everything painting the leaf can touch, in its own coordinates: the ink above plus glyphs
// that overhang their line boxes (antialiasing is the caller's pixel of margin).
Rect shapeReach(const Art& art, TextLayouts& text);
Rect textFieldReach(const TextField& field, TextLayouts& text);
// Boxes that hold the reaches above, found without laying out any text (from the text's length
// and size): enough to tell that a leaf lies wholly out of sight.
Rect shapeBound(const Art& art);
Rect textFieldBound(const TextField& field);

}  // namespace velmora
