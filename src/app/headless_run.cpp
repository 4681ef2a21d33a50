#include "app/headless_run.h"

#include <algorithm>
#include <cstddef>
#include <iostream>

#include "app/setup.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/scenario_runner.h"
#include "platform/headless/scenario_services.h"
#include "platform/services/bounded_file.h"
#include "platform/services/data_dir.h"
#if __has_include("platform/cairo/screenshot_writer.h")
#include "platform/cairo/screenshot_writer.h"
#define VELMORA_HAS_RENDERER 1
#endif

namespace velmora {

namespace {

// Far above any hand-written scenario; a cap so that a wrong path cannot fill the memory.
constexpr std::size_t kMaxScenarioBytes = 4 << 20;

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

#ifdef VELMORA_HAS_RENDERER
  // Made before anything else when pictures are wanted: it sets up the fonts meanwhile.
  std::optional<ScreenshotWriter> pictures;
  bool wantsPictures =
      !o.screenshot.empty() ||
      std::any_of(scenario.commands.begin(), scenario.commands.end(),
                  [](const ScenarioCommand& c) { return c.kind == ScenarioCommand::Kind::Screenshot; });
  if (wantsPictures) pictures.emplace();
#endif

  HeadlessServices services(dataDirectory(o.dataDir), o.seed);
  Runtime rt;
  rt.services() = services.services(settings ? &*settings : nullptr);
  auto root = installRoot(rt);

  ScenarioHost host;
  host.root = [root] { return root; };
  host.level = [root] { return root->currentLevel(); };
  host.service = recordedServiceReader(services);
#ifdef VELMORA_HAS_RENDERER
  host.screenshot = [&](const std::string& file) -> ScreenshotResult {
    if (!pictures) pictures.emplace();
    return pictures->write(rt.stage(), file);
  };
#endif

  int status = 0;
  if (!o.run.empty()) {
    status = ScenarioRunner(rt, host, std::cout, std::cerr).run(scenario).status;
    if (status == ScenarioOutcome::kStopped) return status;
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
  return status;
}

}  // namespace velmora
