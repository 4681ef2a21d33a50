// Each level walkthrough played in process, printing each figure beside its limit:
// - the simulation alone (no drawing): virtual seconds over wall seconds, the median of five
//   plays, limit >= 5000;
// (the longest main-thread frame of each walkthrough, drawn as the window draws, is measured in a
// real window by bench/window_walkthroughs.sh);
// - the virtual length, which bench/walkthroughs.sh divides by a whole headless process's time.
// Usage: walkthrough_bench [SCENARIO...] (default: every shipped level's walkthrough)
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
#include "bench_game.h"

using namespace velmora;

namespace {

struct Played {
  double wallMs = 0, virtualMs = 0;
  int failed = 0;
};

Played play(const std::string& text) {
  bench::BenchGame game;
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
  return allWithin ? 0 : 1;
}
