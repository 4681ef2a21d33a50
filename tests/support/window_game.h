#pragma once
// The whole game for a real window on recorded services, with the test adverts showing their
// banner in the strip below the stage: what the window checks and benchmarks play. The program
// that includes this defines VELMORA_ASSETS and links the window layer.
#include <filesystem>
#include <memory>

#include "levels/game_setup.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/scenario_runner.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/test_adverts.h"
#include "platform/sdl/window_app.h"

namespace velmora::test {

// Members go in reverse order: the root before the services it was made with.
struct WindowGame {
  Runtime rt;
  HeadlessServices recorded;
  TestAdverts ads{rt};
  SdlApplication app;
  std::shared_ptr<Mainclass> root;
  ScenarioHost host;

  WindowGame(const std::filesystem::path& data, bool readAhead) : recorded(data) {
    Services services = recorded.services();
    services.ads = &ads, services.app = &app;
    rt.services() = services;
    root = installGameRoot(rt, VELMORA_ASSETS, readAhead);
    host.root = [r = root] { return r; };
    host.level = [r = root] { return r->currentLevel(); };
  }

  // Window options as the program sets them: the banner's strip below the stage, texts read
  // ahead laid out only between levels.
  WindowOptions windowOptions() const {
    WindowOptions opts;
    opts.strip = ads.strip();
    opts.stripHeight = TestAdverts::kBannerHeight;
    opts.mayPrepareAhead = [r = root] { return !r->currentLevel(); };
    return opts;
  }
};

}  // namespace velmora::test
