/*
 * Builds small display trees, lets a Renderer paint them into an in-memory image or a PNG file,
 * and judges the result by single pixels, whole files or line breaks. In most tests a Runtime gets
 * a root clip, shapes are hung on it, and the stage is drawn before any pixel is read. Points
 * where nothing should be painted are compared with the background grey. A Renderer remembers its
 * last window draw, so the redraw test depends on the order of its steps. PNG files go to the
 * temporary folder under names tied to the process.
 */
#include "platform/cairo/renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"

using namespace velmora;

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Channels run from 0 to 255 but are held as int, so that the differences taken in near can go
// below zero.
struct Rgb {
  int r, g, b;
};

// An image target that the renderer draws into, read back pixel by pixel.
class Target {
 public:
  Target(int w, int h)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr_(cairo_create(surface_)) {}
  // The context holds a reference of its own on the surface, so both must be given up before the
  // pixels are freed.
  ~Target() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // A copy would hold the same two pointers, and both destructors would then release them.
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  void draw(Renderer& r, Stage& s) {
    r.draw(s, cr_, cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_));
    // Cairo may hold back drawing, so it must be flushed before at reads the bytes directly.
    cairo_surface_flush(surface_);
  }
  // The point must lie inside the target. A pixel is a 32-bit word in native byte order with its
  // top byte unused, so 0x00FF8000 comes back as 255, 128, 0.
  Rgb at(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t p;
    std::memcpy(&p, row + 4 * x, 4);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
  }

 private:
  // Must stay declared before cr_: members are initialised in this order, and the context is
  // created from the surface.
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
  // Each channel has to be within the tolerance by itself. The default of 3 absorbs rounding, such
  // as a half blend of 127.5 stored as 127 or 128.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want ("
                                       << want.r << "," << want.g << "," << want.b << ")";
}

const Rgb kBackgroundRgb{0x30, 0x30, 0x30};

// The position and size are in stage units and the fill is ARGB. The shape belongs to no tree
// until the caller adds it.
std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t fill, std::string caption = {}) {
  Art art;
  art.w = w, art.h = h, art.fill = fill, art.caption = std::move(caption);
  auto s = std::make_shared<Shape>(art);
  s->setX(x), s->setY(y);
  return s;
}

std::shared_ptr<Clip> rootOf(Runtime& rt) {
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);
  return root;
}

// A file that can't be opened gives an empty string, not an error, so callers that compare two
// files must also check that there is something in them.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same name gives the same path throughout a run, so tests call this again to find a file they
// wrote earlier.
std::string tempPng(const char* name) {
  // The process id keeps runs of other build trees on this machine from writing the same files.
  return (std::filesystem::temp_directory_path() /
          ("velmora_cairo_" + std::to_string(getpid()) + "_" + name + ".png"))
      .string();
}

}  // namespace

TEST(Cairo, RectIsPaintedWhereItIs) {
  Runtime rt;
  auto root = rootOf(rt);
  root->addChild(box(100, 50, 40, 30, kRed));
  Renderer r;
  Target t(1147, 659);
  t.draw(r, rt.stage());
  // At this size one stage unit is one pixel, so the box covers x 100 to 140 and y 50 to 80. The
  // points are its middle, just inside its corner, five pixels to its left and five below it.
  EXPECT_TRUE(near(t.at(120, 65), {255, 0, 0}));
  EXPECT_TRUE(near(t.at(101, 51), {255, 0, 0}));
  EXPECT_TRUE(near(t.at(95, 65), kBackgroundRgb));
  EXPECT_TRUE(near(t.at(120, 85), kBackgroundRgb));
}

TEST(Cairo, HiddenOrTransparentIsNotPainted) {
  struct Case {
    const char* what;
    bool hideShape, hideParent;
    double alpha;
  } cases[] = {
      {"hidden shape", true, false, 1},
      {"hidden parent", false, true, 1},
      {"alpha 0 parent", false, false, 0},
  };
  for (const auto& c : cases) {
    Runtime rt;
    auto root = rootOf(rt);
    auto holder = std::make_shared<Clip>();
    root->addChild(holder);
    auto s = box(100, 50, 40, 30, kRed);
    holder->addChild(s);
    s->setVisible(!c.hideShape);
    holder->setVisible(!c.hideParent);
    holder->setAlpha(c.alpha);
    Renderer r;
    Target t(1147, 659);
    t.draw(r, rt.stage());
    EXPECT_TRUE(near(t.at(120, 65), kBackgroundRgb)) << c.what;
  }
}

TEST(Cairo, AlphaBlendsAndGroupsHideOverlaps) {
  Runtime rt;
  auto root = rootOf(rt);
  // The white backdrop makes the blends easy to work out: half red over white is 255, 127.5,
  // 127.5.
  root->addChild(box(0, 0, 600, 300, kWhite));
  // One leaf: its alpha goes into the colour.
  auto single = box(20, 20, 50, 50, kRed);
  single->setAlpha(0.5);
  root->addChild(single);
  // Two overlapping leaves in a half transparent clip: the lower one must not show through.
  auto group = std::make_shared<Clip>();
  group->addChild(box(100, 20, 100, 50, kRed));
  group->addChild(box(150, 20, 100, 50, kBlue));
  group->setAlpha(0.5);
  root->addChild(group);
  Renderer r;
  Target t(1147, 659);
  t.draw(r, rt.stage());
  EXPECT_TRUE(near(t.at(45, 45), {255, 128, 128}));
  EXPECT_TRUE(near(t.at(120, 45), {255, 128, 128}));
  // The leaves overlap from x 150 to 200. Blended one by one, red would give 255, 128, 128 and
  // blue on top of it about 128, 64, 192, which is far outside the tolerance.
  EXPECT_TRUE(near(t.at(175, 45), {128, 128, 255}));  // blue only, no red beneath
}

TEST(Cairo, RotationTurnsAboutTheOrigin) {
  Runtime rt;
  auto root = rootOf(rt);
  auto bar = box(200, 200, 100, 20, kRed);
  bar->setRotation(90);  // now spans x 180..200, y 200..300
  root->addChild(bar);
  Renderer r;
  Target t(1147, 659);
  t.draw(r, rt.stage());
  EXPECT_TRUE(near(t.at(190, 250), {255, 0, 0}));
  // This point lies inside the bar as it was before the turn, so it shows that nothing is left at
  // the unrotated place.
  EXPECT_TRUE(near(t.at(250, 210), kBackgroundRgb));
}

TEST(Cairo, StageIsStretchedToTheTarget) {
  struct Case {
    const char* what;
    int w, h;
    double sx, sy;
  } cases[] = {
      {"twice the design size", 2294, 1318, 2, 2},
      {"twice as wide only", 2294, 659, 2, 1},
      {"half size", 574, 330, 574.0 / 1147, 330.0 / 659},
  };
  for (const auto& c : cases) {
    Runtime rt;
    auto root = rootOf(rt);
    auto s = box(100, 50, 40, 30, kRed);
    s->setScaleX(1.5);  // spans x 100..160
    root->addChild(s);
    Renderer r;
    Target t(c.w, c.h);
    t.draw(r, rt.stage());
    // Takes a stage point to its target pixel, rounding down. At half size 105, 55 becomes 52.5,
    // 27.5 and so pixel 52, 27.
    auto at = [&](double x, double y) {
      return t.at(static_cast<int>(x * c.sx), static_cast<int>(y * c.sy));
    };
    EXPECT_TRUE(near(at(105, 55), {255, 0, 0})) << c.what;
    // Without its own scale the box would end at x 140, so a red 155 shows that the shape's scale
    // and the target's stretch are both applied.
    EXPECT_TRUE(near(at(155, 75), {255, 0, 0})) << c.what;
    EXPECT_TRUE(near(at(95, 65), kBackgroundRgb)) << c.what;
    EXPECT_TRUE(near(at(165, 65), kBackgroundRgb)) << c.what;
    EXPECT_TRUE(near(at(130, 85), kBackgroundRgb)) << c.what;
  }
}

TEST(Cairo, RedrawOnlyAfterAChange) {
  Runtime rt;
  auto root = rootOf(rt);
  auto s = box(10, 10, 20, 20, kRed);
  root->addChild(s);
  auto detached = box(10, 10, 20, 20, kBlue);
  Renderer r;
  Target t(400, 300);
  EXPECT_TRUE(r.needsRedraw(rt.stage(), 400, 300)) << "never drawn";
  t.draw(r, rt.stage());
  EXPECT_FALSE(r.needsRedraw(rt.stage(), 400, 300));
  // The shape is already at x 10, so this sets an equal value.
  s->setX(10);
  detached->setX(50);
  EXPECT_FALSE(r.needsRedraw(rt.stage(), 400, 300)) << "same value, or off the stage";
  EXPECT_TRUE(r.needsRedraw(rt.stage(), 401, 300)) << "target resized";
  s->setAlpha(0.5);
  EXPECT_TRUE(r.needsRedraw(rt.stage(), 400, 300));
  t.draw(r, rt.stage());
  EXPECT_FALSE(r.needsRedraw(rt.stage(), 400, 300));
  // The screenshot is 1147 by 659 while the window is 400 by 300. If it replaced the record of the
  // last window draw, the next check would ask for a redraw.
  ASSERT_TRUE(r.writePng(rt.stage(), tempPng("redraw")));
  EXPECT_FALSE(r.needsRedraw(rt.stage(), 400, 300)) << "a screenshot does not stand for the window";
  root->removeChild(s);
  EXPECT_TRUE(r.needsRedraw(rt.stage(), 400, 300));
}

namespace {

// A little of everything the renderer knows.
void buildBusyTree(Runtime& rt) {
  // Only fixed values are used, so two runtimes filled here hold equal trees, which the byte
  // comparison below needs.
  auto root = rootOf(rt);
  Art panel;
  panel.w = 300, panel.h = 120, panel.fill = 0xFFF0E0C0, panel.stroke = 0xFF402000, panel.radius = 12;
  panel.caption = "a drawer with a long caption that wraps";
  auto p = std::make_shared<Shape>(panel);
  p->setX(40), p->setY(40);
  p->setGlow(GlowFilter{});
  root->addChild(p);
  Art dot;
  dot.form = ArtForm::Ellipse, dot.w = 80, dot.h = 50, dot.fill = 0xFF2080FF, dot.caption = "lamp";
  auto button = std::make_shared<Button>();
  button->addChild(std::make_shared<Shape>(dot));
  button->setX(500), button->setY(300), button->setRotation(30), button->setAlpha(0.7);
  root->addChild(button);
  auto text = std::make_shared<TextField>(200, 80, TextStyle{20, 0xFFFFFFFF, TextAlign::Right, true, true});
  text->setText("Find the key before the clock runs out");
  text->setX(800), text->setY(100);
  root->addChild(text);
}

}  // namespace

TEST(Cairo, SameTreeGivesTheSamePngBytes) {
  Runtime a, b;
  buildBusyTree(a);
  buildBusyTree(b);
  Renderer first, second;
  // The proportions differ from those of the 1147 by 659 screenshot, so the first renderer has
  // already painted this tree at another scale.
  Target window(900, 700);
  window.draw(first, a.stage());  // what was drawn before must not leak into a screenshot
  ASSERT_TRUE(first.writePng(a.stage(), tempPng("a")));
  ASSERT_TRUE(second.writePng(b.stage(), tempPng("b")));
  ASSERT_TRUE(second.writePng(b.stage(), tempPng("c")));
  std::string pa = slurp(tempPng("a"));
  // Two missing files would both read as empty and compare equal, so the size is checked first.
  EXPECT_GT(pa.size(), 1000u);
  EXPECT_EQ(pa, slurp(tempPng("b")));
  EXPECT_EQ(pa, slurp(tempPng("c")));
}

TEST(Cairo, WrapsDoNotDependOnTargetSize) {
  Runtime rt;
  auto root = rootOf(rt);
  auto text = std::make_shared<TextField>(150, 200, TextStyle{17, 0xFF000000, TextAlign::Left, false, true});
  text->setText("The brass key opens the small drawer under the window sill");
  root->addChild(text);
  Art art;
  art.w = 70, art.h = 60, art.caption = "scan machine with a cover";
  root->addChild(std::make_shared<Shape>(art));
  // Each size has its own renderer, so neither can answer with line breaks worked out for the
  // other.
  Renderer small, large;
  Target smallTarget(413, 287), largeTarget(3441, 1977);
  smallTarget.draw(small, rt.stage());
  largeTarget.draw(large, rt.stage());
  auto lines = small.lineStarts(*text);
  // Text that fits on one line would agree at any size, so the test insists on real wrapping.
  EXPECT_GE(lines.size(), 3u);
  EXPECT_EQ(lines, large.lineStarts(*text));
  auto captionLines = small.captionLineStarts(art);
  EXPECT_GE(captionLines.size(), 2u);
  EXPECT_EQ(captionLines, large.captionLineStarts(art));
}

TEST(Cairo, GlowPaintsAHaloOutside) {
  auto render = [](bool glow) {
    Runtime rt;
    auto root = rootOf(rt);
    auto s = box(100, 100, 60, 60, kBlue);
    if (glow) s->setGlow(GlowFilter{0xFFFF00, 1, 8, 2});
    root->addChild(s);
    Renderer r;
    // Target can be neither copied nor moved, so it is handed back through a pointer.
    auto t = std::make_unique<Target>(1147, 659);
    t->draw(r, rt.stage());
    return t;
  };
  auto plain = render(false), glowing = render(true);
  // The box ends at x 160, so this point is two pixels outside it and well within the blur of 8,
  // while x 200 is forty pixels away.
  Rgb halo = glowing->at(162, 130);
  EXPECT_TRUE(near(plain->at(162, 130), kBackgroundRgb));
  // The background is 48 in every channel, so red and green above 120 must come from the yellow
  // glow, which adds no blue.
  EXPECT_GT(halo.r, 120);
  EXPECT_GT(halo.g, 120);
  EXPECT_LT(halo.b, 60);
  EXPECT_TRUE(near(glowing->at(130, 130), {0, 0, 255})) << "the content stays on top";
  EXPECT_TRUE(near(glowing->at(200, 130), kBackgroundRgb)) << "the halo is soft and short";
}

TEST(Cairo, ScreenshotReadsBackAsDrawn) {
  Runtime rt;
  buildBusyTree(rt);
  Renderer r;
  ASSERT_TRUE(r.writePng(rt.stage(), tempPng("readback")));
  cairo_surface_t* read = cairo_image_surface_create_from_png(tempPng("readback").c_str());
  // Cairo reports a failed read through the status of the surface it returns, not through a null
  // pointer.
  ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  Target drawn(1147, 659);
  drawn.draw(r, rt.stage());
  ASSERT_EQ(cairo_image_surface_get_width(read), 1147);
  ASSERT_EQ(cairo_image_surface_get_height(read), 659);
  int stride = cairo_image_surface_get_stride(read);
  const unsigned char* data = cairo_image_surface_get_data(read);
  // Mismatches are counted and checked once after the loop, so a failure gives one message and not
  // up to 755,873.
  int differing = 0;
  for (int y = 0; y < 659; ++y) {
    for (int x = 0; x < 1147; ++x) {
      uint32_t p;
      std::memcpy(&p, data + y * stride + 4 * x, 4);
      Rgb want = drawn.at(x, y);
      // The comparison is exact, without the tolerance of near, and leaves out the top byte, which
      // carries no colour.
      if (static_cast<int>((p >> 16) & 0xFF) != want.r || static_cast<int>((p >> 8) & 0xFF) != want.g ||
          static_cast<int>(p & 0xFF) != want.b) {
        ++differing;
      }
    }
  }
  cairo_surface_destroy(read);
  EXPECT_EQ(differing, 0) << "the file holds exactly the pixels a window's first draw shows";
}
