// Drawing of a busy view: 200 captioned shapes in ten rooms at the design size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/cairo/renderer.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"

using namespace velmora;

namespace {

constexpr int kW = 1147, kH = 659;

// Everything one benchmark draws, built before its timed loop starts. `surface` must stay declared
// above `cr`, whose initializer uses it; `shapes` keeps the items reachable so that a benchmark
// can move one.
struct Scene {
  Runtime runtime;
  std::vector<std::shared_ptr<Shape>> shapes;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* cr = cairo_create(surface);

  Scene() {
    auto root = std::make_shared<Clip>();
    runtime.setDisplayRoot(root);
    for (int room = 0; room < 10; ++room) {
      auto clip = std::make_shared<Clip>();
      // Five columns by two rows: room 7 lands at x 458, y 329.
      clip->setX((room % 5) * 229), clip->setY((room / 5) * 329);
      root->addChild(clip);
      for (int i = 0; i < 20; ++i) {
        Art art;
        art.w = 52, art.h = 72, art.radius = 6, art.stroke = 0xFF202020;
        // The sum can pass 24 bits (room 9, item 19 gives 0x0113497E); the OR still leaves the top
        // byte 0xFF.
        art.fill = 0xFF000000u | (0x405060u + static_cast<uint32_t>(room * 0x111111 + i * 0x030507));
        art.caption = "drawer " + std::to_string(room * 20 + i);
        art.captionColour = 0xFFFFFFFF;
        auto s = std::make_shared<Shape>(art);
        // Four to a row: item 19 sits at x 172, y 260 within its room.
        s->setX(4 + (i % 4) * 56), s->setY(4 + (i / 4) * 64);
        clip->addChild(s);
        shapes.push_back(s);
      }
    }
  }
  ~Scene() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void drawIfNeeded(Renderer& r) {
    if (r.needsRedraw(runtime.stage(), kW, kH)) r.draw(runtime.stage(), cr, kW, kH);
  }
};

void BM_DrawUnchanged(benchmark::State& state) {
  Scene scene;
  Renderer r;
  // The first picture is painted before timing, so the loop meters an unchanged view.
  scene.drawIfNeeded(r);
  for (auto _ : state) scene.drawIfNeeded(r);
}
BENCHMARK(BM_DrawUnchanged)->Unit(benchmark::kMicrosecond);

// Every pixel: a draw into another target repaints it whole; only the text layouts are reused.
void BM_FullRedraw(benchmark::State& state) {
  Scene scene;
  Renderer r;
  cairo_surface_t* other = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* otherCr = cairo_create(other);
  bool flip = false;
  for (auto _ : state) {
    // `flip` turns true first, so the draws go to `otherCr`, then `scene.cr`, and never twice
    // running to one target.
    r.draw(scene.runtime.stage(), (flip = !flip) ? otherCr : scene.cr, kW, kH);
  }
  cairo_destroy(otherCr);
  cairo_surface_destroy(other);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// The common frame: one item moves while the rest of the view stays.
void BM_OneItemMoves(benchmark::State& state) {
  Scene scene;
  Renderer r;
  scene.drawIfNeeded(r);
  double x = 0;
  for (auto _ : state) {
    // Steps 1, 2 up to 101, then back to 0, so the position differs in every iteration.
    scene.shapes.front()->setX(x = x > 100 ? 0 : x + 1);
    scene.drawIfNeeded(r);
  }
}
BENCHMARK(BM_OneItemMoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
