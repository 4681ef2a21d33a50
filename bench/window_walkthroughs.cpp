// Each shipped level walkthrough played in a real window (run under Xvfb:
// bench/window_walkthroughs.sh) as the window program plays: the window's loop, level libraries
// read ahead, the store flushed in the background, the advert strip under the stage. The
// scenario's commands go in as the window's input while the loop runs; the window's clock moves
// one display frame a turn (faster than real time, each turn drawing and presenting as usual).
// Prints per level the longest main-thread frame (the main thread's CPU time of one turn of the
// loop with its drawing and upload, the scenario's own commands left out), when it came and
// what the scenario was doing, and the frames that entered the level, finished it and flushed
// the store, each beside the limit of 16.7 ms. Screenshot lines are skipped: they are not part
// of the game's work. A scenario whose expectations fail in the window is reported as failed.
// Usage: window_walkthroughs [--runs N] [--check] [SCENARIO...]
//   (default: every tests/scenarios/levelN-walkthrough.scn; --check judges only the scenarios)
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "held_graphics.h"
#include "levels/game_setup.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/scenario_runner.h"
#include "platform/headless/scenario_services.h"
#include "platform/sdl/mixer_sound.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/test_adverts.h"
#include "platform/sdl/window_app.h"
#include "platform/services/json_store.h"
#include "platform/services/settings.h"
#include "platform/services/settings_format.h"
#include "scratch_dir.h"

using namespace velmora;

namespace {

constexpr double kLimitMs = 16.7;

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The window's store, counting the flushes the game asks for.
class CountingStore : public Store {
 public:
  explicit CountingStore(Store& inner) : inner_(inner) {}
  std::optional<Value> get(std::string_view key) const override { return inner_.get(key); }
  void set(std::string_view key, const Value& value) override { inner_.set(key, value); }
  void remove(std::string_view key) override { inner_.remove(key); }
  std::vector<std::string> keys() const override { return inner_.keys(); }
  bool flush() override {
    ++flushes;
    return inner_.flush();
  }
  int flushes = 0;

 private:
  Store& inner_;
};

// The window's banner in its strip; interstitials recorded as a headless run records them. The
// walkthroughs were written without the window's interstitial placeholder, which covers the
// game until it is tapped and would take their next taps.
class StripAdverts : public Adverts {
 public:
  StripAdverts(TestAdverts& window, RecordingAdverts& recorded) : window_(window), recorded_(recorded) {}
  void showBanner(const std::string& unitId) override { window_.showBanner(unitId); }
  bool interstitialReady() const override { return recorded_.interstitialReady(); }
  void showInterstitial() override { recorded_.showInterstitial(); }
  void cacheInterstitial(const std::string& unitId) override { recorded_.cacheInterstitial(unitId); }
  int banners() const override { return window_.banners(); }
  int interstitials() const override { return recorded_.interstitials(); }
  int caches() const override { return recorded_.caches(); }

 private:
  TestAdverts& window_;
  RecordingAdverts& recorded_;
};

struct Turn {
  double ms = 0;   // main-thread CPU of the turn
  int64_t at = 0;  // the runtime's clock at its end
  const ScenarioCommand* during = nullptr;
  bool entered = false, finished = false, flushed = false;
};

struct Played {
  std::vector<Turn> turns;
  ScenarioOutcome outcome;
  bool ended = false;  // the scenario played to its end
  std::string report;  // what the scenario printed
};

Played playInWindow(const Scenario& scenario, const Settings& settings) {
  test::ScratchDir scratch("velmora-window-walkthroughs-");
  const std::filesystem::path& data = scratch.path();
  Played p;
  {
    Runtime rt;
    JsonStore disk(data, "Velmora", JsonStore::FlushMode::Background);
    CountingStore store(disk);
    MixerSound sound(findMusicFile(VELMORA_ASSETS));
    HeadlessServices recorded(data / "unused");  // links, random, downloads: no effect outside
    TestAdverts windowAds(rt);
    StripAdverts ads(windowAds, recorded.ads);
    SdlApplication app;
    Services services = recorded.services(&settings);
    services.store = &store, services.sound = &sound, services.ads = &ads, services.app = &app;

    rt.services() = services;
    auto root = installGameRoot(rt, VELMORA_ASSETS, /*readAhead=*/true);

    ScenarioHost host;
    host.root = [root] { return root; };
    host.level = [root] { return root->currentLevel(); };
    host.service = serviceReader(services, disk);
    host.screenshot = [](const std::string&) { return true; };  // skipped
    std::ostringstream out;
    ScenarioRunner runner(rt, host, out, out);
    if (!runner.begin(scenario)) {
      p.report = out.str();
      return p;
    }

    double last = -1, scenarioMs = 0;
    DisplayObject* level = nullptr;
    int flushes = 0;
    WindowOptions opts;
    opts.strip = windowAds.strip();
    opts.stripHeight = TestAdverts::kBannerHeight;
    opts.mayPrepareAhead = [root] { return !root->currentLevel(); };  // as the program does
    opts.clock = [&] {
      double start = threadMs();
      if (last < 0) last = start;
      auto until = runner.playUntilWait();
      scenarioMs += threadMs() - start;
      if (!until) {
        p.ended = true;
        app.exit();
        return rt.now();
      }
      return std::min(*until, Runtime::frameTime(rt.frameCount() + 1));
    };
    opts.onTurn = [&](bool) {
      double now = threadMs();
      Turn t;
      t.ms = now - last - scenarioMs;
      t.at = rt.now();
      t.during = runner.current();
      DisplayObject* nowLevel = root->currentLevel().get();
      t.entered = nowLevel && nowLevel != level;
      t.finished = level && nowLevel != level;
      t.flushed = store.flushes != flushes;
      level = nowLevel, flushes = store.flushes;
      p.turns.push_back(t);
      scenarioMs = 0;
      last = threadMs();
    };
    Renderer renderer;
    if (runWindow(rt, renderer, opts) != 0) p.report = "no window could be opened\n";
    p.outcome = runner.outcome();
    p.report += out.str();
    while (!rt.stage().children().empty()) rt.stage().removeChild(rt.stage().children().back());
  }
  return p;
}

std::vector<std::string> shippedWalkthroughs() {
  std::vector<std::pair<int, std::string>> found;
  const std::regex name(R"(level(\d+)-walkthrough\.scn)");
  for (const auto& e : std::filesystem::directory_iterator(VELMORA_SCENARIOS)) {
    std::smatch m;
    std::string file = e.path().filename().string();
    if (std::regex_match(file, m, name)) found.emplace_back(std::stoi(m[1]), e.path().string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> files;
  for (auto& f : found) files.push_back(f.second);
  return files;
}

// "line 12 `frames 2` after line 11 `tap root.coml.comlevel.levl1`": the time being played and
// the input or check that came just before it.
std::string doing(const Scenario& s, const ScenarioCommand* c) {
  if (!c) return "before the first line";
  std::string text = "line " + std::to_string(c->line) + " `" + c->text + "`";
  if (c == s.commands.data()) return text;
  const ScenarioCommand& before = c[-1];
  if (before.kind == ScenarioCommand::Kind::Wait || before.kind == ScenarioCommand::Kind::Frames) return text;
  return text + " after line " + std::to_string(before.line) + " `" + before.text + "`";
}

// One figure line: "<name>: <what> 9.12 ms at 5400 ms, <doing> (limit 16.7 ms) ok", the play with
// the median figure when there were several.
bool printFrame(const std::string& name, const std::string& what, const Scenario& s,
                std::vector<Turn> found) {
  std::sort(found.begin(), found.end(), [](const Turn& a, const Turn& b) { return a.ms < b.ms; });
  const Turn& t = found[found.size() / 2];
  bool ok = t.ms <= kLimitMs;
  std::string spread;
  if (found.size() > 1) {
    char text[96];
    std::snprintf(text, sizeof text, " (median of %zu plays, %.2f to %.2f ms)", found.size(),
                  found.front().ms, found.back().ms);
    spread = text;
  }
  std::printf("%s: %s %.2f ms at %lld ms, %s%s (limit %.1f ms) %s\n", name.c_str(), what.c_str(), t.ms,
              static_cast<long long>(t.at), doing(s, t.during).c_str(), spread.c_str(), kLimitMs,
              ok ? "ok" : "OVER LIMIT");
  return ok;
}

// The longest of the turns that `pick` chooses, or none.
const Turn* longest(const std::vector<Turn>& turns, const std::function<bool(const Turn&, size_t)>& pick) {
  const Turn* best = nullptr;
  for (size_t i = 0; i < turns.size(); ++i) {
    if (pick(turns[i], i) && (!best || turns[i].ms > best->ms)) best = &turns[i];
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  test::holdGraphicsLibraries();
  // --check: only whether each scenario plays to its end with its expectations (a test).
  // --runs N: each scenario played N times, each figure the median play's.
  bool checkOnly = false;
  int runs = 1;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--check") {
      checkOnly = true;
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) files = shippedWalkthroughs();
  // The shipped settings, as the program reads them.
  Settings settings = Settings::load(std::filesystem::path(VELMORA_ASSETS) / "settings.json");
  checkGameSettings(settings);
  const struct {
    const char* what;
    std::function<bool(const Turn&, size_t)> pick;
  } kinds[] = {
      {"longest main-thread frame", [](const Turn&, size_t i) { return i > 0; }},
      {"the window's first picture (start-up)", [](const Turn&, size_t i) { return i == 0; }},
      {"entering the level", [](const Turn& t, size_t) { return t.entered; }},
      {"finishing the level", [](const Turn& t, size_t) { return t.finished; }},
      {"longest store flush frame", [](const Turn& t, size_t) { return t.flushed; }},
  };
  bool allPassed = true, allWithin = true;
  for (const auto& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string name = std::filesystem::path(file).stem().string();
    Scenario scenario = parseScenario(text.str());
    std::vector<std::vector<Turn>> found(std::size(kinds));
    for (int run = 0; run < runs; ++run) {
      Played p = playInWindow(scenario, settings);
      bool passed = p.ended && p.outcome.status == ScenarioOutcome::kPassed;
      allPassed = allPassed && passed;
      std::printf("%s: in a window, %zu turns to %lld virtual ms, %d expectations held, %d failed: %s\n",
                  name.c_str(), p.turns.size(),
                  p.turns.empty() ? 0LL : static_cast<long long>(p.turns.back().at), p.outcome.passed,
                  p.outcome.failed,
                  passed    ? "passed"
                  : p.ended ? "SCENARIO FAILED"
                            : "SCENARIO DID NOT FINISH");
      if (!passed) std::printf("%s", p.report.c_str());
      for (size_t k = 0; k < std::size(kinds); ++k) {
        if (const Turn* t = longest(p.turns, kinds[k].pick)) found[k].push_back(*t);
      }
    }
    for (size_t k = 0; k < std::size(kinds); ++k) {
      if (found[k].empty()) {
        std::printf("%s: %s: no such frame\n", name.c_str(), kinds[k].what);
      } else {
        allWithin = printFrame(name, kinds[k].what, scenario, found[k]) && allWithin;
      }
    }
    std::fflush(stdout);
  }
  if (checkOnly) return allPassed ? 0 : 1;
  return allPassed && allWithin ? 0 : 1;
}
