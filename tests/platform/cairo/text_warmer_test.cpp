#include "platform/cairo/text_warmer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/cairo/leaf_painter.h"
#include "platform/cairo/renderer.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "platform/symbol.h"

using namespace velmora;

namespace {

constexpr int kManySweeps = 500;  // far more frames than an unused layout is kept

const char* const kWords = "The brass key opens the small drawer under the window sill";

std::chrono::steady_clock::time_point later() {
  return std::chrono::steady_clock::now() + std::chrono::hours(1);
}

// A symbol placing a captioned shape, a captioned button and a wrapped text field.
Symbol placingTexts() {
  Symbol s;
  s.name = "desk";
  Placement shape;
  shape.kind = Placement::Kind::Shape;
  shape.art.w = 70, shape.art.h = 60, shape.art.caption = "scan machine with a cover",
  shape.art.captionSize = 13;
  Placement button = shape;
  button.kind = Placement::Kind::Button, button.y = 80, button.art.caption = "back";
  Placement text;
  text.kind = Placement::Kind::Text, text.name = "note", text.x = 100, text.text = kWords;
  text.textW = 150, text.textH = 200, text.textStyle = TextStyle{17, 0xFF000000, TextAlign::Left, true, true};
  s.children = {shape, button, text};
  return s;
}

std::shared_ptr<Clip> rootShowing(Runtime& rt, const Symbol& s) {
  auto root = std::make_shared<Clip>();
  for (const Placement& p : s.children) root->addChild(rt.content().instantiate(p));
  rt.setDisplayRoot(root);
  return root;
}

std::vector<unsigned char> pixels(cairo_surface_t* s) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  return {data, data + cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s)};
}

// A window's picture, drawn as the window draws it.
class Window {
 public:
  Window(int w, int h)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(surface_)) {}
  ~Window() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  std::vector<unsigned char> draw(Renderer& r, Stage& s) {
    r.draw(s, cr_, cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_));
    cairo_surface_flush(surface_);
    return pixels(surface_);
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace

TEST(TextWarming, PreparedLayoutIsKeptUntilUsedThenSweptAsAnyOther) {
  TextLayouts text;
  TextSpec used{kWords, 17, false, TextAlign::Left, 150}, waiting{"not shown yet", 12};
  text.prepare(used);
  PangoLayout* prepared = text.layout(used);
  text.prepare(used);  // prepared again: the same layout
  EXPECT_EQ(text.layout(used), prepared);
  text.prepare(waiting);
  for (int i = 0; i < kManySweeps; ++i) text.sweep();
  EXPECT_EQ(text.size(), 1u);  // the used one went, the one not shown yet stays
  text.layout(waiting);
  for (int i = 0; i < kManySweeps; ++i) text.sweep();
  EXPECT_EQ(text.size(), 0u);  // once used it goes as any other
}

TEST(TextWarming, AnythingThatShapesATextGetsItsOwnLayout) {
  const TextSpec base{kWords, 17, false, TextAlign::Left, 150};
  struct Case {
    const char* what;
    TextSpec spec;
  } cases[] = {
      {"text", {"The brass key opens the drawer", 17, false, TextAlign::Left, 150}},
      {"size", {kWords, 23, false, TextAlign::Left, 150}},
      {"width", {kWords, 17, false, TextAlign::Left, 90}},
      {"weight", {kWords, 17, true, TextAlign::Left, 150}},
      {"no wrap", {kWords, 17, false, TextAlign::Left, 0}},
      {"alignment", {kWords, 17, false, TextAlign::Right, 150}},
  };
  for (const Case& c : cases) {
    TextLayouts warmed, fresh;
    warmed.prepare(base);
    PangoLayout* got = warmed.layout(c.spec);
    EXPECT_NE(got, warmed.layout(base)) << c.what;
    EXPECT_EQ(TextLayouts::lineStarts(got), TextLayouts::lineStarts(fresh.layout(c.spec))) << c.what;
    PangoRectangle a, b;
    pango_layout_get_extents(got, nullptr, &a);
    pango_layout_get_extents(fresh.layout(c.spec), nullptr, &b);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << c.what;
  }
}

TEST(TextWarming, WarmingStopsAtItsDeadlineAndLaysOutWhatPlacementsShow) {
  Symbol s = placingTexts();
  TextLayouts text;
  TextWarmer warmer(text);
  warmer.add(s);
  EXPECT_TRUE(warmer.warm(std::chrono::steady_clock::now()));  // no time: nothing done
  EXPECT_EQ(text.size(), 0u);
  EXPECT_FALSE(warmer.warm(later()));
  EXPECT_EQ(text.size(), 3u);
  Runtime rt;
  rootShowing(rt, s);
  const auto& children = rt.stage().children().front()->children();
  auto& field = static_cast<const TextField&>(*children[2]);
  text.layout(captionSpec(static_cast<const Shape&>(*children[0]).art()));
  text.layout(captionSpec(static_cast<const Shape&>(*children[1]->children()[0]).art()));
  text.layout(fieldSpec(field));
  EXPECT_EQ(text.size(), 3u);  // each found what was prepared for it
}

// A picture drawn after warming is the picture drawn without it (in a window, where the glyphs
// were shown ahead at its scale, and in a screenshot), and a text changed after it was warmed
// is drawn as it now reads.
TEST(TextWarming, WarmedPicturesAreTheSameBytes) {
  Symbol s = placingTexts();
  Runtime rt;
  auto root = rootShowing(rt, s);
  auto& field = static_cast<TextField&>(*root->children()[2]);
  const std::string before = field.text();
  field.setText("");  // the window shows something else while the texts are warmed
  Renderer warmed, cold;
  Window warmedWindow(613, 352), coldWindow(613, 352);
  warmedWindow.draw(warmed, rt.stage());
  warmed.queueText(s);
  EXPECT_FALSE(warmed.warmText(later()));
  field.setText(before);
  EXPECT_EQ(warmedWindow.draw(warmed, rt.stage()), coldWindow.draw(cold, rt.stage()));
  EXPECT_EQ(pixels(warmed.screenshot(rt.stage())), pixels(cold.screenshot(rt.stage())));
  field.setText("The drawer is locked");
  Renderer fresh;
  EXPECT_EQ(pixels(warmed.screenshot(rt.stage())), pixels(fresh.screenshot(rt.stage())));
}
