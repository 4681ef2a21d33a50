// The real content: creating a level scene (its first frame and first start included) and
// drawing the busiest view, level 2's room with its inventory bar, at the design size; level
// 8's room while it zooms, the frame in which the whole picture changes; and the frame that
// enters the largest levels (4 and 6) as the window has it, the library read ahead, with the
// parts of that frame as counters (milliseconds).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <time.h>

#include <chrono>
#include <thread>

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

// The frame that enters level N: its library checked and installed (read and parsed ahead on
// the worker, as in the window), the scene created and put on the stage, its first frame run
// and the whole picture drawn.
static void BM_EnterLevelReadAhead(benchmark::State& state) {
  const std::string name = "level" + std::to_string(state.range(0));
  // The main thread's own time, as the walkthrough benchmark counts a frame.
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  double install = 0, frame = 0, draw = 0;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1147, 659);
  cairo_t* cr = cairo_create(surface);
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = std::make_unique<Runtime>();
    auto root = std::make_shared<Clip>();
    installGameContentOnDemand(rt->content(), VELMORA_ASSETS, /*readAhead=*/true);
    rt->setDisplayRoot(root);
    Renderer renderer;
    renderer.draw(rt->stage(), cr, 1147, 659);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the worker has read every library
    state.ResumeTiming();
    double t0 = now();
    auto scene = rt->content().create(name);
    if (!scene) return state.SkipWithError("no such level");
    root->addChild(scene);
    double t1 = now();
    rt->advanceFrames(1);
    double t2 = now();
    renderer.draw(rt->stage(), cr, 1147, 659);
    double t3 = now();
    install += t1 - t0, frame += t2 - t1, draw += t3 - t2;
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["check_install_create_ms"] = install / n;
  state.counters["first_frame_ms"] = frame / n;
  state.counters["draw_ms"] = draw / n;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_EnterLevelReadAhead)->Arg(4)->Arg(6)->Iterations(8)->Unit(benchmark::kMillisecond);

// Creating level N as a headless run first does: its library read, parsed, checked and
// installed when it is first asked for, then the scene made (wall time, helpers included).
static void BM_LoadLevelOnDemand(benchmark::State& state) {
  const std::string name = "level" + std::to_string(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = std::make_unique<Runtime>();
    installGameContentOnDemand(rt->content(), VELMORA_ASSETS);
    state.ResumeTiming();
    if (!rt->content().create(name)) return state.SkipWithError("no such level");
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLevelOnDemand)->DenseRange(1, 11)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
