/*
 * Lays out texts with Pango and keeps two stores under one key: the layouts themselves, and their
 * extents with recorded glyphs. Measuring looks in this object's store, then in the one it also
 * reads, and only then lays the text out, or just notes it while gathering. Painting replays the
 * recorded glyphs and needs a layout only where there are none. sweep() ages out the layouts, but
 * drops the measures all at once.
 */
#include "platform/cairo/text_layouts.h"

#include <cstring>
#include <utility>

namespace velmora {

namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

void appendBytes(std::string& key, const void* p, size_t n) { key.append(static_cast<const char*>(p), n); }

// The fixed-size fields come first and the text last, so two different specs cannot share a key,
// whatever bytes the text holds.
std::string keyOf(const TextSpec& s) {
  std::string key;
  key.reserve(s.text.size() + 24);
  appendBytes(key, &s.size, sizeof s.size);
  appendBytes(key, &s.wrapWidth, sizeof s.wrapWidth);
  key.push_back(static_cast<char>(s.align));
  key.push_back(s.bold ? 'b' : 'r');
  key.append(s.text);
  return key;
}

PangoAlignment pangoAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Centre:
      return PANGO_ALIGN_CENTER;
    case TextAlign::Right:
      return PANGO_ALIGN_RIGHT;
    case TextAlign::Left:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

}  // namespace

TextLayouts::TextLayouts()
    : fontMap_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(fontMap_)) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  // Glyphs keep fractional positions; rounding to whole design units would show as uneven spacing
  // once scaled up.
  pango_context_set_round_glyph_positions(context_, FALSE);
}

TextLayouts::~TextLayouts() {
  for (auto& [key, e] : entries_) g_object_unref(e.layout);
  g_object_unref(context_);
  g_object_unref(fontMap_);
}

// The map keeps the reference, so the caller borrows the layout and must not unref it or keep it
// across a sweep().
PangoLayout* TextLayouts::layout(const TextSpec& spec) {
  std::string key = keyOf(spec);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    Entry& e = it->second;
    e.lastUsed = frame_;
    // The first real use ends the hold set by prepare(); from here the layout ages like any other.
    if (e.held) e.held = false, --held_;
    return e.layout;
  }
  PangoLayout* layout = create(spec);
  entries_.emplace(std::move(key), Entry{layout, frame_});
  return layout;
}

PangoLayout* TextLayouts::prepare(const TextSpec& spec) {
  // Checked before the lookup, so at the limit even a text already laid out gives null.
  if (held_ >= kMaxHeld) return nullptr;
  auto [it, added] = entries_.try_emplace(keyOf(spec), Entry{nullptr, frame_});
  Entry& e = it->second;
  if (added) {
    e.layout = create(spec);
    // Lines, glyphs and their ink: all that measuring it for a picture asks.
    measured_.try_emplace(it->first, measure(e.layout));
  }
  if (!e.held) e.held = true, ++held_;
  return e.layout;
}

const TextExtents& TextLayouts::extents(const TextSpec& spec) {
  std::string key = keyOf(spec);
  if (auto it = measured_.find(key); it != measured_.end()) return it->second;
  if (also_) {
    if (auto it = also_->measured_.find(key); it != also_->measured_.end()) return it->second;
  }
  if (gathering_) {
    static const TextExtents kNothing;
    // Each distinct text is noted once, with a copy of its characters; the caller gets empty
    // extents, so positions worked out while gathering mean nothing.
    if (notedKeys_.insert(key).second) noted_.push_back({std::string(spec.text), spec});
    return kNothing;
  }
  return measured_.emplace(std::move(key), measure(layout(spec))).first->second;
}

TextExtents TextLayouts::measure(PangoLayout* layout) {
  TextExtents x;
  pango_layout_get_extents(layout, &x.ink, &x.logical);
  x.glyphs = GlyphRuns::record(layout);
  return x;
}

void TextLayouts::show(cairo_t* cr, const TextExtents& x, const TextSpec& spec) {
  if (x.glyphs) {
    x.glyphs->show(cr);
  } else {
    pango_cairo_show_layout(cr, layout(spec));
  }
}

std::vector<NotedText> TextLayouts::stopGathering() {
  gathering_ = false;
  notedKeys_.clear();
  return std::exchange(noted_, {});
}

// Taking the extents forces Pango to load the font and shape the sample; the layout is then
// dropped, but the font map lives on.
void TextLayouts::setUpFonts(double size, bool bold) {
  PangoLayout* sample = create({"Velmora 0123456789", size, bold, TextAlign::Left, 0});
  PangoRectangle ink, logical;
  pango_layout_get_extents(sample, &ink, &logical);
  g_object_unref(sample);
}

void TextLayouts::learn(const TextLayouts& other) {
  for (const auto& [key, x] : other.measured_) measured_.try_emplace(key, x);
}

PangoLayout* TextLayouts::create(const TextSpec& spec) {
  PangoLayout* layout = pango_layout_new(context_);
  PangoFontDescription* font = pango_font_description_from_string(kFontFamily);
  // An absolute size is in design units, not points, so no screen resolution enters: size 20
  // becomes 20 * 1024 = 20480 Pango units.
  pango_font_description_set_absolute_size(font, spec.size * PANGO_SCALE);
  pango_font_description_set_weight(font, spec.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_alignment(layout, pangoAlign(spec.align));
  // Without a width, lines break only at the text's own line breaks; with one, a word too long for
  // a line is split inside.
  if (spec.wrapWidth > 0) {
    pango_layout_set_width(layout, static_cast<int>(spec.wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_text(layout, spec.text.data(), static_cast<int>(spec.text.size()));
  return layout;
}

void TextLayouts::sweep() {
  // Texts laid out ahead for the levels to come can number thousands; scanning them all on
  // every frame would cost more than the frame's drawing, so the scan runs every few frames.
  if (++frame_ % kSweepEvery != 0) return;
  // Texts that keep changing (a counter, a clock) would make the measures grow without end;
  // forgetting them all now and then only costs measuring again.
  if (measured_.size() > kMaxMeasured) measured_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Held layouts stay however old they are, since they have yet to be shown.
    if (!it->second.held && it->second.lastUsed + kKeepFrames < frame_) {
      g_object_unref(it->second.layout);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Offsets count bytes, not characters: "ab\ncd" gives 0 and 3.
std::vector<int> TextLayouts::lineStarts(PangoLayout* layout) {
  std::vector<int> starts;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    starts.push_back(static_cast<PangoLayoutLine*>(l->data)->start_index);
  }
  return starts;
}

}  // namespace velmora
