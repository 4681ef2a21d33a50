// A window's target (and the screenshot surface, painted by one painter or by several on a
// pool) repainted only where things changed must hold exactly the bytes of a full redraw, and
// the rectangles it reports must be all that a texture needs to take over. A copy of the tree
// made for drawing elsewhere paints what the tree showed when it was copied.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/cairo/renderer.h"
#include "platform/clip.h"
#include "platform/display_copy.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "platform/worker_pool.h"

using namespace velmora;

namespace {

class Surface {
 public:
  Surface(int w, int h) : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), w_(w), h_(h) {}
  ~Surface() { cairo_surface_destroy(s_); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  std::vector<PixelRect> draw(Renderer& r, Stage& stage) {
    cairo_t* cr = cairo_create(s_);
    auto painted = r.draw(stage, cr, w_, h_);
    cairo_destroy(cr);
    cairo_surface_flush(s_);
    return painted;
  }
  const unsigned char* row(int y) const { return cairo_image_surface_get_data(s_) + y * stride(); }
  int stride() const { return cairo_image_surface_get_stride(s_); }
  int w() const { return w_; }
  int h() const { return h_; }

 private:
  cairo_surface_t* s_;
  int w_, h_;
};

// What a streaming texture holds when only the painted rectangles are uploaded.
struct Texture {
  std::vector<unsigned char> bytes;
  int stride = 0;
  void upload(const Surface& s, const std::vector<PixelRect>& painted) {
    if (bytes.empty()) bytes.assign(static_cast<size_t>(s.stride() * s.h()), 0), stride = s.stride();
    for (const PixelRect& r : painted) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        std::memcpy(&bytes[static_cast<size_t>(y * stride + 4 * r.x)], s.row(y) + 4 * r.x,
                    static_cast<size_t>(4 * r.w));
      }
    }
  }
};

// The first pixel where two pictures differ, as text; empty when they are equal.
std::string firstDifference(const unsigned char* pixels, int stride, const Surface& want) {
  for (int y = 0; y < want.h(); ++y) {
    const unsigned char* got = pixels + static_cast<ptrdiff_t>(y) * stride;
    if (std::memcmp(got, want.row(y), static_cast<size_t>(4 * want.w())) == 0) continue;
    for (int x = 0; x < want.w(); ++x) {
      if (std::memcmp(got + 4 * x, want.row(y) + 4 * x, 4) != 0) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return {};
}

std::string firstDifference(const Texture& t, const Surface& want) {
  return firstDifference(t.bytes.data(), t.stride, want);
}

const char* const kWords[] = {"drawer", "a brass key", "scan machine", "lamp", "Wg", "fan", "jiffy ÉÅ"};

class SceneMaker {
 public:
  explicit SceneMaker(uint32_t seed) : rng_(seed) {}

  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return real(0, 1) < p; }

  Art art() {
    Art a;
    a.form = chance(0.3) ? ArtForm::Ellipse : ArtForm::Rect;
    a.w = real(4, 220), a.h = real(4, 160);
    a.fill = chance(0.15) ? 0 : 0xFF000000u | static_cast<uint32_t>(whole(0, 0xFFFFFF));
    a.stroke = chance(0.5) ? 0xFF000000u | static_cast<uint32_t>(whole(0, 0xFFFFFF)) : 0;
    a.strokeWidth = real(0.5, 6), a.radius = chance(0.5) ? real(0, 20) : 0;
    if (chance(0.6)) a.caption = kWords[whole(0, std::size(kWords) - 1)];
    a.captionSize = real(10, 30);
    a.captionColour = 0xFF000000u | static_cast<uint32_t>(whole(0, 0xFFFFFF));
    return a;
  }

  DisplayObject::Ptr leaf() {
    if (chance(0.25)) {
      TextStyle style{real(10, 28), 0xFF000000u | static_cast<uint32_t>(whole(0, 0xFFFFFF)),
                      static_cast<TextAlign>(whole(0, 2)), chance(0.5), chance(0.5)};
      auto t = std::make_shared<TextField>(real(20, 300), real(10, 120), style);
      t->setText(std::string(kWords[whole(0, std::size(kWords) - 1)]) + " " + kWords[whole(0, 6)]);
      return t;
    }
    return std::make_shared<Shape>(art());
  }

  DisplayObject::Ptr node(int depth) {
    DisplayObject::Ptr o;
    if (depth > 0 && chance(0.4)) {
      o = chance(0.5) ? DisplayObject::Ptr(std::make_shared<Clip>()) : std::make_shared<Button>();
      for (int i = whole(1, 5); i > 0; --i) o->addChild(node(depth - 1));
    } else {
      o = leaf();
    }
    place(*o);
    return o;
  }

  void place(DisplayObject& o) {
    o.setX(real(-150, 1200)), o.setY(real(-150, 750));
    if (chance(0.3)) o.setRotation(real(-180, 180));
    if (chance(0.3)) o.setScaleX(real(0.3, 2)), o.setScaleY(real(0.3, 2));
    if (chance(0.2)) o.setAlpha(real(0.1, 1));
    if (chance(0.1))
      o.setGlow(GlowFilter{static_cast<uint32_t>(whole(0, 0xFFFFFF)), real(0.3, 1), real(1, 10), 2});
  }

  // Everything in the tree, the root excluded.
  void collect(const DisplayObject::Ptr& o, std::vector<DisplayObject::Ptr>& out) {
    for (const auto& c : o->children()) {
      out.push_back(c);
      collect(c, out);
    }
  }

  void mutate(const DisplayObject::Ptr& root) {
    std::vector<DisplayObject::Ptr> all;
    collect(root, all);
    if (all.empty()) {
      root->addChild(node(2));
      return;
    }
    auto& o = all[static_cast<size_t>(whole(0, static_cast<int>(all.size()) - 1))];
    switch (whole(0, 11)) {
      case 0:
        o->setX(o->x() + real(-40, 40));
        break;
      case 1:
        o->setY(chance(0.3) ? real(700, 2000) : o->y() + real(-40, 40));
        break;
      case 2:
        o->setRotation(o->rotation() + real(-30, 30));
        break;
      case 3:
        o->setAlpha(chance(0.2) ? 1 : real(0, 1));
        break;
      case 4:
        o->setVisible(!o->visible());
        break;
      case 5:
        if (auto s = std::dynamic_pointer_cast<Shape>(o)) s->setArt(art());
        if (auto t = std::dynamic_pointer_cast<TextField>(o)) t->setText(kWords[whole(0, 6)]);
        break;
      case 6:
        o->addChild(node(1));
        break;
      case 7:
        o->removeFromParent();
        break;
      case 8:
        if (auto* p = o->parent(); p && p->children().size() > 1) {
          auto keep = o;
          p->removeChild(keep);
          p->addChildAt(keep, static_cast<size_t>(whole(0, static_cast<int>(p->children().size()))));
        }
        break;
      case 9:
        o->setGlow(o->glow() ? std::nullopt : std::optional<GlowFilter>(GlowFilter{}));
        break;
      case 10:
        o->setScaleX(real(0.2, 2));
        break;
      default:
        root->addChild(node(2));
        break;
    }
  }

 private:
  std::mt19937 rng_;
};

}  // namespace

TEST(RegionalRedraw, RandomScenesMatchAFullRedraw) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1147, 659}, Size{803, 461}}) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SceneMaker make(seed);
      Runtime rt;
      auto root = std::make_shared<Clip>();
      rt.setDisplayRoot(root);
      for (int i = 0; i < 8; ++i) root->addChild(make.node(3));
      WorkerPool pool(3);  // outlives the renderer that paints on it
      Renderer window, reference, pictures, sharedPictures, copies, sharedWindow;
      sharedPictures.paintOn(pool);
      copies.paintOn(pool);
      sharedWindow.paintOn(pool);
      Surface target(size.w, size.h), sharedTarget(size.w, size.h);
      Texture texture, sharedTexture;
      for (int step = 0; step < 25; ++step) {
        for (int k = make.whole(1, 3); k > 0; --k) make.mutate(root);
        texture.upload(target, target.draw(window, rt.stage()));
        Surface full(size.w, size.h);  // a new target: drawn whole
        full.draw(reference, rt.stage());
        std::string diff = firstDifference(texture, full);
        ASSERT_TRUE(diff.empty()) << "seed " << seed << " step " << step << " size " << size.w << "x"
                                  << size.h << ": " << diff;
        // The same with large repaints shared out among painters on the pool.
        sharedTexture.upload(sharedTarget, sharedTarget.draw(sharedWindow, rt.stage()));
        diff = firstDifference(sharedTexture, full);
        ASSERT_TRUE(diff.empty()) << "painters on a pool, seed " << seed << " step " << step << " size "
                                  << size.w << "x" << size.h << ": " << diff;
        if (size.w != 1147 || size.h != 659) continue;
        // The screenshot surface is brought up to date the same way, at the design size.
        for (Renderer* r : {&pictures, &sharedPictures}) {
          cairo_surface_t* shot = r->screenshot(rt.stage());
          ASSERT_NE(shot, nullptr);
          diff =
              firstDifference(cairo_image_surface_get_data(shot), cairo_image_surface_get_stride(shot), full);
          ASSERT_TRUE(diff.empty()) << (r == &pictures ? "screenshot" : "screenshot by painters on a pool")
                                    << ", seed " << seed << " step " << step << ": " << diff;
        }
        // A copy for drawing elsewhere, painted after the tree has moved on, shows the tree as
        // it was when copied.
        std::shared_ptr<const Stage> copy = copyForDrawing(rt.stage());
        make.mutate(root);
        cairo_surface_t* shot = copies.screenshot(*copy);
        ASSERT_NE(shot, nullptr);
        diff =
            firstDifference(cairo_image_surface_get_data(shot), cairo_image_surface_get_stride(shot), full);
        ASSERT_TRUE(diff.empty()) << "copy, seed " << seed << " step " << step << ": " << diff;
      }
    }
  }
}

TEST(RegionalRedraw, RepaintsOnlyWhatChangedInSight) {
  Runtime rt;
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);
  Art a;
  a.w = 40, a.h = 30, a.caption = "lamp";
  auto lamp = std::make_shared<Shape>(a);
  lamp->setX(100), lamp->setY(20);
  auto parked = std::make_shared<Shape>(a);
  parked->setY(1500);  // below the visible stage
  root->addChild(lamp);
  root->addChild(parked);
  Renderer r;
  Surface target(1147, 659);
  auto area = [](const std::vector<PixelRect>& painted) {
    int sum = 0;
    for (const auto& p : painted) sum += p.w * p.h;
    return sum;
  };
  EXPECT_EQ(area(target.draw(r, rt.stage())), 1147 * 659) << "the first draw is whole";

  parked->setX(30);
  a.fill = 0xFF00FF00;
  parked->setArt(a);
  EXPECT_TRUE(r.needsRedraw(rt.stage(), 1147, 659));
  EXPECT_TRUE(target.draw(r, rt.stage()).empty()) << "a change out of sight paints nothing";

  lamp->setX(110);
  auto moved = target.draw(r, rt.stage());
  ASSERT_FALSE(moved.empty());
  EXPECT_LE(moved[0].x, 99);
  EXPECT_LE(moved[0].y, 19);
  EXPECT_LE(area(moved), 2 * 128 * 128) << "the tiles of the lamp's old and new place only";
}

// Leaves out of sight are measured by a bound instead of their laid-out text; a caption that
// spills from below the stage into it, and text brought into sight by its parent, must still
// paint exactly as a full redraw does.
TEST(RegionalRedraw, TextOutOfSightComesIntoSightAsAFullRedrawPaintsIt) {
  Runtime rt;
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);
  Art tall;
  tall.w = 120, tall.h = 8, tall.fill = 0xFF204060, tall.captionSize = 18, tall.captionColour = 0xFFFFFFFF;
  tall.caption = "a caption long enough to wrap into many lines that climb back onto the stage";
  auto spilling = std::make_shared<Shape>(tall);
  spilling->setX(300), spilling->setY(Stage::kHeight + 30);  // its box is below, its lines are not
  root->addChild(spilling);
  auto parked = std::make_shared<Clip>();
  parked->setX(Stage::kWidth + 200);
  auto note = std::make_shared<TextField>(200, 60, TextStyle{20, 0xFFFFFF00, TextAlign::Centre, true, true});
  note->setText("far away for now");
  parked->addChild(note);
  Art boxed;
  boxed.w = 90, boxed.h = 40, boxed.fill = 0xFF802020, boxed.caption = "drawer";
  parked->addChild(std::make_shared<Shape>(boxed));
  root->addChild(parked);

  Renderer window, reference;
  Surface target(1147, 659);
  Texture texture;
  const auto check = [&](const char* step) {
    texture.upload(target, target.draw(window, rt.stage()));
    Surface full(1147, 659);
    full.draw(reference, rt.stage());
    std::string diff = firstDifference(texture, full);
    EXPECT_TRUE(diff.empty()) << step << ": " << diff;
  };
  check("first draw");
  Surface plain(1147, 659);
  Renderer alone;
  {
    Runtime empty;
    empty.setDisplayRoot(std::make_shared<Clip>());
    plain.draw(alone, empty.stage());
  }
  Surface first(1147, 659);
  first.draw(alone, rt.stage());
  EXPECT_NE(std::memcmp(first.row(650), plain.row(650), 4 * 1147), 0) << "the caption's upper lines show";
  parked->setX(500);  // the parent brings its text into sight
  check("parked text brought in");
  note->setText("here now, and wrapping onto a second line");
  spilling->setY(Stage::kHeight - 100);
  check("changed in sight");
  parked->setY(Stage::kHeight + 400);
  check("sent out of sight again");
}

// A glow's halo is made tile by tile from the content around each tile. Moved about across
// tile corners and the target's edges, at any scale and rotation, a glowing object must paint
// its halo only within its reach (or a regional repaint after a move leaves stale pixels), and
// the tiles must join as a full redraw paints them.
TEST(RegionalRedraw, GlowsRepaintAsAFullRedrawAtAnyScaleAndRotation) {
  struct Case {
    int w, h;
    double rotation, scale, blur;
  };
  const Case cases[] = {
      {1147, 659, 0, 1, 7}, {803, 461, 30, 1.3, 4}, {2294, 1318, -75, 0.6, 10}, {1500, 700, 45, 1, 1}};
  const double places[][2] = {{120, 118}, {250.3, 380.7}, {-40, 300}, {1100, 640}, {505.5, 2}};
  for (const Case& c : cases) {
    Runtime rt;
    auto root = std::make_shared<Clip>();
    rt.setDisplayRoot(root);
    Art art;
    art.w = 90, art.h = 60, art.fill = 0xFF2060A0, art.radius = 8, art.caption = "lamp";
    auto glowing = std::make_shared<Shape>(art);
    glowing->setRotation(c.rotation), glowing->setScaleX(c.scale), glowing->setScaleY(c.scale);
    root->addChild(glowing);
    const double sx = c.w / Stage::kWidth, sy = c.h / Stage::kHeight;
    Renderer window, reference;
    Surface target(c.w, c.h);
    Texture texture;
    for (const auto& place : places) {
      const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                                std::to_string(place[0]) + "," + std::to_string(place[1]);
      glowing->setX(place[0]), glowing->setY(place[1]);
      glowing->setGlow(std::nullopt);
      Surface plain(c.w, c.h);
      plain.draw(reference, rt.stage());
      glowing->setGlow(GlowFilter{0xFFFF40, 1, c.blur, 7});
      texture.upload(target, target.draw(window, rt.stage()));
      Surface full(c.w, c.h);
      full.draw(reference, rt.stage());
      std::string diff = firstDifference(texture, full);
      ASSERT_TRUE(diff.empty()) << where << ": " << diff;
      // Every pixel the glow changed lies within the object's bounds grown by the blur radius
      // and the edge pixels of antialiasing; some of them showed the background before.
      const Rect b = glowing->stageBounds();
      const double rx = c.blur * sx + 2, ry = c.blur * sy + 2;
      const double x0 = b.x * sx - rx, y0 = b.y * sy - ry, x1 = b.right() * sx + rx,
                   y1 = b.bottom() * sy + ry;
      const unsigned char* background = plain.row(0) + 4 * (c.w - 1);  // far from every place
      bool haloShows = false;
      for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
          const unsigned char* was = plain.row(y) + 4 * x;
          if (std::memcmp(full.row(y) + 4 * x, was, 4) == 0) continue;
          ASSERT_TRUE(x + 1 > x0 && x < x1 && y + 1 > y0 && y < y1) << where << ": pixel " << x << "," << y;
          haloShows = haloShows || std::memcmp(was, background, 4) == 0;
        }
      }
      EXPECT_TRUE(haloShows) << where;
    }
  }
}

// Tiles cut a halo in different places as its object moves by whole pixels; the halo must not
// show where they cut it.
TEST(RegionalRedraw, AGlowLooksTheSameWhereverTheTilesCutIt) {
  Runtime rt;
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);
  Art art;
  art.form = ArtForm::Ellipse, art.w = 150, art.h = 90, art.fill = 0xFF2060A0, art.caption = "lamp";
  auto glowing = std::make_shared<Shape>(art);
  glowing->setRotation(20);
  glowing->setGlow(GlowFilter{0xFFFF40, 0.8, 9, 3});
  root->addChild(glowing);
  Renderer r;
  const auto paintAt = [&](double x, double y) {
    glowing->setX(x), glowing->setY(y);
    auto s = std::make_unique<Surface>(1147, 659);  // design size: one design unit is one pixel
    s->draw(r, rt.stage());
    return s;
  };
  const double x = 115.25, y = 100.5;
  const auto first = paintAt(x, y);
  const Rect b = glowing->stageBounds();
  const int left = static_cast<int>(b.x) - 14, top = static_cast<int>(b.y) - 14;
  const int width = static_cast<int>(b.w) + 28, height = static_cast<int>(b.h) + 28;
  for (const auto& [dx, dy] : {std::pair{64, 64}, std::pair{37, 91}, std::pair{128, 3}}) {
    const auto moved = paintAt(x + dx, y + dy);
    for (int row = top; row < top + height; ++row) {
      ASSERT_EQ(std::memcmp(first->row(row) + 4 * left, moved->row(row + dy) + 4 * (left + dx),
                            static_cast<size_t>(4 * width)),
                0)
          << "shifted by " << dx << "," << dy << ", row " << row;
    }
  }
}
