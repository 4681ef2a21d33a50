// Main-thread CPU per frame in a real window (run under Xvfb: bench/window_bench.sh): level 2's
// room with the advert strip, one thing on it moving all the time (a tween back and forth, as
// an item flies or a door swings), averaged over the frames that showed a new picture; limit
// 2 ms. Then the same room left alone: how many pictures it showed (limit: none).
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "window_game.h"

using namespace velmora;

namespace {

constexpr int64_t kMovingMs = 6000, kIdleMs = 20000;

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main() {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "velmora-window-bench";
  std::filesystem::remove_all(data);
  test::WindowGame game(data, /*readAhead=*/true);
  Runtime& rt = game.rt;
  std::ostringstream quiet;
  runScenario(
      "wait 4500\nset root:selectCnt 2\ntap root.play_btn\nframes 1\ntap root.coml.comlevel.levl2\nframes 2\n"
      "expect level:label == bg1\n",
      rt, game.host, quiet, quiet);
  auto level = game.root->currentLevel();
  auto mover = level ? level->child("aidbox") : nullptr;  // a first-aid box on the room's wall
  if (!mover) {
    std::cerr << "window_bench: level 2's room did not open\n";
    return 1;
  }
  // Back and forth, a tween each second, until the moving part ends.
  const int64_t start = rt.now();
  bool right = true;
  int interval = rt.scheduler().setInterval(
      1000, [&] { rt.tweens().tween(mover, TweenProp::X, (right = !right) ? 10 : 80, 0.9); });
  rt.tweens().tween(mover, TweenProp::X, 80, 0.9);

  int moving = 0, idle = 0;
  double cpu = 0, last = -1;
  bool inIdle = false;
  WindowOptions opts = game.windowOptions();
  opts.onTurn = [&](bool presented) {
    double now = threadMs();
    int64_t t = rt.now() - start;
    if (!inIdle && t >= kMovingMs) {
      rt.scheduler().clearInterval(interval);
      inIdle = true;
    }
    // The first seconds of each part settle (the first picture, a last tween running out).
    if (presented && last >= 0 && !inIdle && t > 1000) ++moving, cpu += now - last;
    if (presented && inIdle && t > kMovingMs + 2000) ++idle;
    if (t > kMovingMs + 2000 + kIdleMs) game.app.exit();
    last = now;
  };
  Renderer renderer;
  int rc = runWindow(rt, renderer, opts);
  std::filesystem::remove_all(data);
  if (rc != 0) return rc;
  double perFrame = moving ? cpu / moving : 0;
  std::printf(
      "level 2 room, one thing moving, in a window: %.2f ms main-thread CPU per frame over %d frames "
      "(limit 2 ms) %s\n",
      perFrame, moving, perFrame <= 2 ? "ok" : "OVER LIMIT");
  std::printf("level 2 room, nothing moving, in a window: %d pictures in %lld s (limit 0) %s\n", idle,
              static_cast<long long>(kIdleMs / 1000), idle == 0 ? "ok" : "OVER LIMIT");
  return perFrame <= 2 && idle == 0 ? 0 : 1;
}
