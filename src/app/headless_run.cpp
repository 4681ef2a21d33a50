#include "app/headless_run.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/setup.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/scenario_runner.h"
#include "platform/headless/scenario_services.h"
#include "platform/services/bounded_file.h"
#include "platform/services/data_dir.h"
#ifdef VELMORA_HAS_DRAWING_MODULE
#include <utility>

#include "app/picture_queue.h"
#include "platform/display_copy.h"
#include "platform/worker_pool.h"
#endif

namespace velmora {

namespace {

// Far above any hand-written scenario; a cap so that a wrong path cannot fill the memory.
constexpr std::size_t kMaxScenarioBytes = 4 << 20;

// Once its output is out, its store flushed and its pictures written, a headless process has
// nothing left to do that anyone could see: freeing the display tree, the fonts and the rest
// only to exit costs milliseconds, so it ends here. Sanitizer builds end as usual, so that their
// leak checks still see everything.
int endOfRun(int status, JsonStore& store) {
#if !defined(__SANITIZE_ADDRESS__)
  store.waitForFlush();
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
#else
  (void)store;
  return status;
#endif
}

}  // namespace

int runHeadless(const Options& o) {
  std::string scenarioText;
  if (!o.run.empty()) {
    std::string error;
    FileRead outcome = readBoundedFile(o.run, kMaxScenarioBytes, &scenarioText, &error);
    if (outcome != FileRead::Read) {
      std::cerr << "velmora: scenario " << o.run << " " << fileReadProblem(outcome, kMaxScenarioBytes, error)
                << "\n";
      return 2;
    }
  }

#ifdef VELMORA_HAS_DRAWING_MODULE
  // When pictures may be wanted, the drawing module is loaded and its fonts set up on workers
  // from the start, while the run goes on (see picture_queue.h): its loading is the longest step of a run
  // that takes pictures, so it starts before the settings and the scenario are even read. (A scenario that
  // only mentions the word loads it for nothing, on a worker.)
  std::optional<PictureQueue> pictures;
  if (!o.screenshot.empty() || scenarioText.find("screenshot") != std::string::npos) {
    // Starting a thread waits while a library is being opened, so the program's helpers (which
    // read the levels, and later paint the pictures) start first: the module's loading would
    // otherwise hold up the run for its length.
    sharedPool();
    pictures.emplace(std::cerr);
  }
#endif

  std::optional<Settings> settings;
  if (!loadSettings(o, &settings)) return 2;
  Scenario scenario = parseScenario(scenarioText);

  HeadlessServices services(dataDirectory(o.dataDir), o.seed, "Velmora", JsonStore::FlushMode::Background);
  Runtime rt;
  rt.services() = services.services(settings ? &*settings : nullptr);
  auto root = installRoot(rt);

  ScenarioHost host;
  host.root = [root] { return root; };
  host.level = [root] { return root->currentLevel(); };
  host.service = recordedServiceReader(services);
#ifdef VELMORA_HAS_DRAWING_MODULE
  host.screenshot = [&](const std::string& file) -> ScreenshotResult {
    if (!pictures) pictures.emplace(std::cerr);
    auto copy = copyForDrawing(rt.stage());
    return pictures->write(std::move(copy), file);
  };
#endif

  int status = 0;
  if (!o.run.empty()) {
    status = ScenarioRunner(rt, host, std::cout, std::cerr).run(scenario).status;
    if (status == ScenarioOutcome::kStopped) return endOfRun(status, services.store);
  }
  if (o.frames) rt.advanceFrames(*o.frames);
  if (!o.screenshot.empty()) {
    if (!host.screenshot) {
      std::cerr << "velmora: screenshots are not built in\n";
      return 2;
    }
    if (!host.screenshot(o.screenshot).written()) {
      std::cerr << "velmora: cannot write " << o.screenshot << "\n";
      status = 1;
    }
  }
  return endOfRun(status, services.store);
}

}  // namespace velmora
