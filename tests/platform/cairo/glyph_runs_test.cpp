// Texts drawn from their recorded glyphs must come out as Pango draws their layouts, wherever
// they are drawn from (another thread, another transform); texts Pango would draw otherwise
// have no glyphs recorded.
#include "platform/cairo/glyph_runs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/cairo/text_layouts.h"

using namespace velmora;

namespace {

struct Picture {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 120);
  cairo_t* cr = cairo_create(surface);
  Picture() {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, 7.3, 5.6);
    cairo_rotate(cr, 0.05);
    cairo_scale(cr, 1.3, 0.9);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.6, 0.8);
    cairo_move_to(cr, 3.25, 2.5);
  }
  ~Picture() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  std::string bytes() {
    cairo_surface_flush(surface);
    const unsigned char* d = cairo_image_surface_get_data(surface);
    return {reinterpret_cast<const char*>(d),
            static_cast<size_t>(cairo_image_surface_get_stride(surface) * 120)};
  }
};

}  // namespace

TEST(GlyphRuns, DrawTheSamePixelsAsTheLayoutFromAnyThread) {
  const std::vector<TextSpec> specs = {
      {"a brass key", 14, false, TextAlign::Left, 0},
      {"a brass key", 14, true, TextAlign::Left, 0},
      {"the small drawer under the sill", 12.5, false, TextAlign::Centre, 70},
      {"two\nlines, right", 17, false, TextAlign::Right, 0},
      {"Wg ÉÅ jiffy", 30, true, TextAlign::Left, 0},
      {"averyveryverylongwordthatwraps", 11, false, TextAlign::Left, 40},
  };
  TextLayouts text;
  for (const TextSpec& s : specs) {
    const TextExtents& x = text.extents(s);
    ASSERT_TRUE(x.glyphs) << s.text;
    Picture byPango, byRuns, elsewhere;
    pango_cairo_show_layout(byPango.cr, text.layout(s));
    x.glyphs->show(byRuns.cr);
    std::thread([&] { x.glyphs->show(elsewhere.cr); }).join();
    EXPECT_EQ(byRuns.bytes(), byPango.bytes()) << s.text;
    EXPECT_EQ(elsewhere.bytes(), byPango.bytes()) << s.text;
  }
}

TEST(GlyphRuns, TextsThatPangoDrawsOtherwiseAreDrawnFromTheirLayout) {
  // A control character has no glyph in any font: Pango draws it as a hex box.
  const TextSpec missing{"bell \x07 here", 16, false, TextAlign::Left, 0};
  TextLayouts text;
  const TextExtents& x = text.extents(missing);
  EXPECT_FALSE(x.glyphs);
  Picture byPango, byCache;
  pango_cairo_show_layout(byPango.cr, text.layout(missing));
  text.show(byCache.cr, x, missing);
  EXPECT_EQ(byCache.bytes(), byPango.bytes());
}
