#pragma once
// The whole game on recorded services with the shipped settings, as a headless run plays it, on
// a store in a fresh folder: what the in-process benchmarks play. The host reads no services: a
// scenario's checks of the store would wait for its flushes, which the game itself never does.
// Members go in reverse order, the store's folder last.
#include <filesystem>

#include "levels/game_setup.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/scenario_runner.h"
#include "platform/services/settings.h"
#include "scratch_dir.h"

namespace velmora::bench {

struct BenchGame {
  test::ScratchDir store{"velmora-bench-"};
  Settings settings = Settings::load(std::filesystem::path(VELMORA_ASSETS) / "settings.json");
  HeadlessServices services{store.path(), 1, "Velmora", JsonStore::FlushMode::Background};
  Runtime rt;
  ScenarioHost host;

  BenchGame() {
    rt.services() = services.services(&settings);
    auto root = installGameRoot(rt, VELMORA_ASSETS);
    host.root = [root] { return root; };
    host.level = [root] { return root->currentLevel(); };
  }
};

}  // namespace velmora::bench
