// The real content: creating a level scene (its first frame and first start included) and
// drawing the busiest view, level 2's room with its inventory bar, at the design size; and
// level 8's room while it zooms, the frame in which the whole picture changes.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "framework/level_scene.h"
#include "levels/game_content.h"
#include "platform/cairo/renderer.h"
#include "platform/clip.h"
#include "platform/runtime.h"

using namespace velmora;

namespace {

struct Level2Room {
  Runtime rt;
  std::shared_ptr<Clip> root = std::make_shared<Clip>();
  Level2Room() {
    installGameContentOnDemand(rt.content(), VELMORA_ASSETS);
    rt.setDisplayRoot(root);
  }
  DisplayObject::Ptr enter() {
    auto scene = rt.content().create("level2");
    root->addChild(scene);
    rt.advanceFrames(1);
    return scene;
  }
};

}  // namespace

static void BM_CreateLevel2(benchmark::State& state) {
  Level2Room room;
  for (auto _ : state) {
    auto scene = room.enter();
    state.PauseTiming();
    room.root->removeChild(scene);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateLevel2)->Unit(benchmark::kMicrosecond);

// Unchanged: the picture stands. Full: each draw goes to the other of two targets, so every
// pixel is painted.
static void drawRoom(benchmark::State& state, bool full) {
  Level2Room room;
  auto scene = room.enter();
  Renderer renderer;
  cairo_surface_t* surfaces[2] = {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1147, 659),
                                  cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1147, 659)};
  cairo_t* crs[2] = {cairo_create(surfaces[0]), cairo_create(surfaces[1])};
  int k = 0;
  for (auto _ : state) {
    if (full) k = 1 - k;
    if (full || renderer.needsRedraw(room.rt.stage(), 1147, 659))
      renderer.draw(room.rt.stage(), crs[k], 1147, 659);
  }
  for (int i = 0; i < 2; ++i) cairo_destroy(crs[i]), cairo_surface_destroy(surfaces[i]);
}

static void BM_DrawLevel2RoomUnchanged(benchmark::State& state) { drawRoom(state, false); }
static void BM_DrawLevel2RoomFull(benchmark::State& state) { drawRoom(state, true); }
BENCHMARK(BM_DrawLevel2RoomUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLevel2RoomFull)->Unit(benchmark::kMicrosecond);

// One display frame (the tween steps the room image) and its drawing, zooming in about the
// place of the highest factor and out again, turn about; the budget is 2 ms a frame.
static void BM_Level8ZoomFrame(benchmark::State& state) {
  Runtime rt;
  auto root = std::make_shared<Clip>();
  installGameContentOnDemand(rt.content(), VELMORA_ASSETS);
  rt.setDisplayRoot(root);
  auto level = std::dynamic_pointer_cast<LevelScene>(rt.content().create("level8"));
  if (!level) return state.SkipWithError("no level 8");
  root->addChild(level);
  rt.advanceFrames(2);
  Renderer renderer;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1147, 659);
  cairo_t* cr = cairo_create(surface);
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 45 == 0) {
      state.PauseTiming();
      Event e;
      e.currentTarget = level->child("hit7").get();
      if (level->child("pback_btn")->visible()) {
        level->zoomOut();
      } else if (e.currentTarget) {
        level->phitfun(e);
      }
      state.ResumeTiming();
    }
    rt.advanceFrames(1);
    if (renderer.needsRedraw(rt.stage(), 1147, 659)) renderer.draw(rt.stage(), cr, 1147, 659);
  }
  state.counters["limit_ms"] = 2;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_Level8ZoomFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
