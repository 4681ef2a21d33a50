// Every page of the shell and every view and panel of levels 1 and 2 left alone once it has
// settled: how many frames in 20 s repaint anything, limit 0. The views are the ones the review
// scenarios take a picture of; each is reached by playing its scenario up to that `screenshot`
// line in a fresh game, so that no view's watching moves the next one's clock. Prints a line per
// scenario beside the limit, and a line for each view that repainted.
// Usage: idle_bench [SCENARIO...] (default: the shell's pages and the views and panels of
// levels 1 and 2)
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_game.h"
#include "platform/cairo/renderer.h"
#include "platform/headless/scenario_services.h"

using namespace velmora;

namespace {

constexpr int kSettleMs = 3000;  // longer than any tween or page change the game plays
constexpr int kWatchMs = 20000;
constexpr int kWidth = static_cast<int>(Stage::kWidth), kHeight = static_cast<int>(Stage::kHeight);

struct View {
  std::string name;    // the picture's name
  std::string prefix;  // the scenario up to its picture, pictures left out
};

// Each `screenshot` of the scenario in `file`, read by the scenario parser; none when it is malformed.
std::vector<View> viewsOf(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  Scenario whole = parseScenario(text.str());
  std::vector<View> views;
  if (!whole.ok()) return views;
  std::string prefix;
  for (const ScenarioCommand& c : whole.commands) {
    if (c.kind == ScenarioCommand::Kind::Screenshot) {
      views.push_back({std::filesystem::path(c.file).stem().string(), prefix});
    } else {
      prefix += c.text + "\n";
    }
  }
  return views;
}

struct Watched {
  bool reached = false;  // the scenario up to the view played with its expectations holding
  int frames = 0, repainted = 0;
};

// The view reached by `prefix`, settled and then left alone for kWatchMs, drawn after each frame
// as the window draws: only what changed, and nothing when nothing did.
Watched watch(const std::string& prefix) {
  bench::BenchGame game;
  game.host.service = recordedServiceReader(game.services);  // the views' scenarios check services too
  Runtime& rt = game.rt;
  Watched w;
  Renderer renderer;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  std::ostringstream quiet;
  w.reached =
      runScenario(prefix + "frames 2\nwait " + std::to_string(kSettleMs) + "\n", rt, game.host, quiet, quiet)
          .status == ScenarioOutcome::kPassed;
  renderer.draw(rt.stage(), cr, kWidth, kHeight);
  rt.stage().addListener(EventType::EnterFrame, {nullptr, "idle bench"}, [&](Event&) {
    ++w.frames;
    if (renderer.needsRedraw(rt.stage(), kWidth, kHeight) &&
        !renderer.draw(rt.stage(), cr, kWidth, kHeight).empty())
      ++w.repainted;
  });
  runScenario("wait " + std::to_string(kWatchMs) + "\n", rt, game.host, quiet, quiet);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files(argv + 1, argv + argc);
  if (files.empty()) {
    for (const char* name : {"shell-pages", "level1-views", "level1-panels", "level2-views", "level2-panels"})
      files.push_back(std::string(VELMORA_SCENARIOS) + "/" + name + ".scn");
  }
  bool allStill = true;
  for (const auto& file : files) {
    std::string name = std::filesystem::path(file).stem().string();
    std::vector<View> views = viewsOf(file);
    if (views.empty()) {
      std::printf("%s: no views to watch (the scenario is malformed or takes no picture)\n", name.c_str());
      allStill = false;
      continue;
    }
    int frames = 0, repainted = 0;
    std::ostringstream moving;
    for (const View& v : views) {
      Watched w = watch(v.prefix);
      if (!w.reached) {
        moving << name << " " << v.name << ": not reached (the scenario fails before it)\n";
        allStill = false;
      }
      frames += w.frames, repainted += w.repainted;
      if (w.repainted)
        moving << name << " " << v.name << ": " << w.repainted << " of " << w.frames << " frames repainted\n";
    }
    bool still = repainted == 0;
    allStill = allStill && still;
    std::printf(
        "%s, %zu views each left alone %d s after settling: %d of %d frames repainted (limit 0) %s\n%s",
        name.c_str(), views.size(), kWatchMs / 1000, repainted, frames, still ? "ok" : "OVER LIMIT",
        moving.str().c_str());
  }
  return allStill ? 0 : 1;
}
