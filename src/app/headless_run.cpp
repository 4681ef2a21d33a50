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
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "app/drawing_module.h"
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
  std::optional<Settings> settings;
  if (!loadSettings(o, &settings)) return 2;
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
  Scenario scenario = parseScenario(scenarioText);

#ifdef VELMORA_HAS_DRAWING_MODULE
  // When pictures are wanted, the drawing module is loaded and its fonts set up on workers
  // from the start, while the run goes on.
  std::string picturesError;  // outlives the loading below
  std::shared_future<std::shared_ptr<PictureWriter>> pictures;
  auto startPictures = [&] {
    pictures = std::async(std::launch::async, [&picturesError] {
                 return std::shared_ptr<PictureWriter>(newPictureWriter(&picturesError));
               }).share();
  };
  bool wantsPictures =
      !o.screenshot.empty() ||
      std::any_of(scenario.commands.begin(), scenario.commands.end(),
                  [](const ScenarioCommand& c) { return c.kind == ScenarioCommand::Kind::Screenshot; });
  if (wantsPictures) startPictures();
#endif

  HeadlessServices services(dataDirectory(o.dataDir), o.seed);
  Runtime rt;
  rt.services() = services.services(settings ? &*settings : nullptr);
  auto root = installRoot(rt);

  ScenarioHost host;
  host.root = [root] { return root; };
  host.level = [root] { return root->currentLevel(); };
  host.service = recordedServiceReader(services);
#ifdef VELMORA_HAS_DRAWING_MODULE
  bool toldWhy = false;
  host.screenshot = [&](const std::string& file) -> ScreenshotResult {
    if (!pictures.valid()) startPictures();
    const std::shared_ptr<PictureWriter>& writer = pictures.get();
    if (!writer) {
      if (!std::exchange(toldWhy, true)) std::cerr << "velmora: " << picturesError << "\n";
      return false;
    }
    return writer->write(rt.stage(), file);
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
