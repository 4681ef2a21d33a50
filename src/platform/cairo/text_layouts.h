#pragma once
// Pango layouts of captions and text fields, kept between frames by text and style so that a
// redraw lays out nothing it laid out before.
//
// The rule easy to break: every layout lives on this cache's own context (no hinting, unhinted
// metrics, identity matrix, unrounded glyph positions) and is measured in design units. Never
// update that context from a cairo_t: the wraps would then move with the window size.
#include <pango/pangocairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/art.h"
#include "platform/cairo/glyph_runs.h"

namespace velmora {

struct TextSpec {
  std::string_view text;
  double size = 14;
  bool bold = false;
  TextAlign align = TextAlign::Left;
  double wrapWidth = 0;  // 0: lines break only at newlines
};

// What a layout measures, in Pango units at its own origin, and its glyphs as drawn (null when
// only its layout can draw it).
struct TextExtents {
  PangoRectangle ink{}, logical{};
  std::shared_ptr<const GlyphRuns> glyphs;
};

// A text noted for measuring elsewhere: its settings, with a text of its own.
struct NotedText {
  std::string text;
  TextSpec settings;  // its text is unused
  TextSpec spec() const {
    TextSpec s = settings;
    s.text = text;
    return s;
  }
};

class TextLayouts {
 public:
  TextLayouts();
  ~TextLayouts();
  TextLayouts(const TextLayouts&) = delete;
  TextLayouts& operator=(const TextLayouts&) = delete;

  // Owned by the cache; valid until the next sweep().
  PangoLayout* layout(const TextSpec& spec);
  // Lays the text out now, ink included, for a picture soon to come: the layout is then kept
  // through any number of sweeps until it is first used (at most kMaxHeld such at once; more
  // are left to be laid out when drawn, and null is returned). Same text settings, same layout: nothing
  // else is reused.
  PangoLayout* prepare(const TextSpec& spec);
  // What the layout of these text settings measures, laid out now if need be. Kept (the same
  // settings always measure the same) until a sweep finds more than kMaxMeasured kept; valid
  // until then.
  const TextExtents& extents(const TextSpec& spec);
  // Draws the text measured as `x` (what extents() gave for these settings) with its top-left
  // at the current point.
  void show(cairo_t* cr, const TextExtents& x, const TextSpec& spec);
  // From now on extents() takes what `other` has measured before laying anything out itself;
  // `other` must outlive this cache and not change while this one is in use.
  void readAlso(const TextLayouts* other) { also_ = other; }
  // While gathering, extents() of a text not measured yet lays out nothing, notes the text once
  // and measures nothing; stopGathering() hands over what was noted.
  void startGathering() { gathering_ = true; }
  std::vector<NotedText> stopGathering();
  // Lays out a sample in that style and lets it go: a cache's fonts read their files and build
  // their tables on first use (a few milliseconds), and each size costs its own set-up again.
  static constexpr double kFirstSize = 16;
  void setUpFonts(double size = kFirstSize, bool bold = false);
  // Takes over what another cache has measured (which must not be in use meanwhile).
  void learn(const TextLayouts& other);
  // Ends a frame: layouts unused for a while (kKeepFrames, checked every kSweepEvery frames)
  // are released.
  void sweep();
  size_t size() const { return entries_.size(); }

  static std::vector<int> lineStarts(PangoLayout* layout);

 private:
  struct Entry {
    PangoLayout* layout;
    uint64_t lastUsed;
    bool held = false;  // prepared and not used yet
  };
  static constexpr uint64_t kKeepFrames = 120, kSweepEvery = 30;
  static constexpr size_t kMaxHeld = 16384, kMaxMeasured = 65536;

  PangoLayout* create(const TextSpec& spec);
  static TextExtents measure(PangoLayout* layout);

  PangoFontMap* fontMap_;
  PangoContext* context_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, TextExtents> measured_;
  const TextLayouts* also_ = nullptr;
  bool gathering_ = false;
  std::vector<NotedText> noted_;
  std::unordered_set<std::string> notedKeys_;
  uint64_t frame_ = 0;
  size_t held_ = 0;
};

}  // namespace velmora
