// Each level walkthrough played in process, printing each figure beside its limit:
// - the simulation alone (no drawing): virtual seconds over wall seconds, the median of five
//   plays, limit >= 5000;
// (the longest main-thread frame of each walkthrough, drawn as the window draws, is measured in a
// real window by bench/window_walkthroughs.sh);
// - the virtual length, which bench/walkthroughs.sh divides by a whole headless process's time.
// Usage: walkthrough_bench [SCENARIO...] (default: every shipped level's walkthrough)
#include <cairo.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/heap_growth.h"
#include "levels/game_setup.h"
#include "platform/cairo/renderer.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/scenario_runner.h"
#include "platform/services/settings.h"

using namespace velmora;

namespace {

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Played {
  double wallMs = 0, virtualMs = 0;
  int failed = 0;
};

// A fresh folder for the store, removed with everything in it when the object goes.
struct ScratchStore {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-walkthrough-bench-" + std::to_string(getpid()));
  ScratchStore() { std::filesystem::remove_all(dir); }
  ~ScratchStore() { std::filesystem::remove_all(dir); }
};

// The whole game on recorded services with the shipped settings, as a headless run plays it;
// members go in reverse order, the store's folder last.
struct BenchGame {
  ScratchStore store;
  Settings settings = Settings::load(std::filesystem::path(VELMORA_ASSETS) / "settings.json");
  HeadlessServices services{store.dir, 1, "Velmora", JsonStore::FlushMode::Background};
  Runtime rt;
  ScenarioHost host;

  BenchGame() {
    rt.services() = services.services(&settings);
    auto root = installGameRoot(rt, VELMORA_ASSETS);
    host.root = [root] { return root; };
    host.level = [root] { return root->currentLevel(); };
  }
};

Played play(const std::string& text) {
  BenchGame game;
  Played p;
  std::ostringstream quiet;
  auto start = std::chrono::steady_clock::now();
  ScenarioOutcome o = runScenario(text, game.rt, game.host, quiet, quiet);
  p.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  p.virtualMs = static_cast<double>(game.rt.now());
  // Screenshot lines fail here on purpose: they are not part of the game's work.
  p.failed = o.failed;
  return p;
}

// A view reached by `prefix`, then `waitMs` of nothing done: how many frames repainted
// anything, and the main thread's mean and longest time of those frames.
struct Watched {
  int frames = 0, repainted = 0;
  double meanMs = 0, longestMs = 0;
};

Watched watch(const std::string& prefix, int waitMs) {
  BenchGame game;
  Runtime& rt = game.rt;
  const ScenarioHost& host = game.host;
  Watched w;
  {
    Renderer renderer;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1147, 659);
    cairo_t* cr = cairo_create(surface);
    std::ostringstream quiet;
    runScenario(prefix + "\nframes 2\n", rt, host, quiet, quiet);
    renderer.draw(rt.stage(), cr, 1147, 659);
    double last = threadMs(), total = 0;
    bool drew = false;
    rt.stage().addListener(EventType::EnterFrame, {nullptr, "bench"}, [&](Event&) {
      double now = threadMs();
      if (drew) {  // the frame that ended here, with its drawing
        ++w.repainted;
        total += now - last;
        w.longestMs = std::max(w.longestMs, now - last);
      }
      ++w.frames;
      drew = renderer.needsRedraw(rt.stage(), 1147, 659) && !renderer.draw(rt.stage(), cr, 1147, 659).empty();
      last = now;
    });
    runScenario("wait " + std::to_string(waitMs) + "\n", rt, host, quiet, quiet);
    w.meanMs = w.repainted ? total / w.repainted : 0;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  return w;
}

constexpr const char* kMainMenu = "wait 4500";
constexpr const char* kLevelPage = "wait 4500\ntap root.play_btn\nframes 1";
constexpr const char* kLevel1Room = "wait 4500\ntap root.play_btn\nframes 1\ntap root.coml.comlevel.levl1";
constexpr const char* kLevel2Room =
    "wait 4500\nset root:selectCnt 2\ntap root.play_btn\nframes 1\ntap root.coml.comlevel.levl2";

std::string walkthroughOf(int level) {
  return std::string(VELMORA_SCENARIOS) + "/level" + std::to_string(level) + "-walkthrough.scn";
}

}  // namespace

int main(int argc, char** argv) {
  growHeapsInLargeSteps();  // as the program does first
  std::vector<std::string> files(argv + 1, argv + argc);
  if (files.empty()) {
    for (int level = 1; std::filesystem::exists(walkthroughOf(level)); ++level)
      files.push_back(walkthroughOf(level));
  }
  bool allWithin = true;
  for (const auto& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string name = std::filesystem::path(file).stem().string();
    if (std::getenv("VELMORA_BENCH_SIM_ONLY")) {
      for (int i = 0; i < 21; ++i) play(text.str());  // for a profiler
      continue;
    }
    // The median of five plays: one play's wall time moves with whatever else the machine runs.
    std::vector<Played> sims;
    for (int i = 0; i < 5; ++i) sims.push_back(play(text.str()));
    std::sort(sims.begin(), sims.end(), [](const Played& a, const Played& b) { return a.wallMs < b.wallMs; });
    const Played& sim = sims[sims.size() / 2];
    double ratio = sim.virtualMs / sim.wallMs;
    bool simOk = ratio >= 5000;
    allWithin = allWithin && simOk;
    std::printf("%s: virtual length %.0f ms\n", name.c_str(), sim.virtualMs);
    std::printf("%s: simulation alone %.0f times real time (limit >= 5000) %s\n", name.c_str(), ratio,
                simOk ? "ok" : "OVER LIMIT");
  }
  if (!std::getenv("VELMORA_BENCH_SIM_ONLY")) {
    for (auto [name, prefix] :
         {std::pair{"main menu", kMainMenu}, std::pair{"level page", kLevelPage},
          std::pair{"level 1 room", kLevel1Room}, std::pair{"level 2 room", kLevel2Room}}) {
      Watched w = watch(prefix, 20000);
      allWithin = allWithin && w.repainted == 0;
      std::printf("%s, nothing moving: %d of %d frames repainted in 20 s (limit 0) %s\n", name, w.repainted,
                  w.frames, w.repainted == 0 ? "ok" : "OVER LIMIT");
    }
  }
  return allWithin ? 0 : 1;
}
