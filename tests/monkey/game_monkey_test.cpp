// Seeded random play over the whole game with its real content. After every step the
// invariants must hold; a failure names the seed, the step and what the step did, so
// `--gtest_filter=Seeds/GameMonkey.InvariantsHoldOverRandomPlay/N` replays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

#include "framework/level_scene.h"

#include "game_host.h"
#include "invariants.h"
#include "monkey_events.h"
#include "monkey_player.h"

namespace velmora::monkey {
namespace {

constexpr int kSeeds = 20;
constexpr int kHostFrame = 5;

class GameMonkey : public testing::TestWithParam<int> {};

TEST_P(GameMonkey, InvariantsHoldOverRandomPlay) {
  const uint64_t seed = static_cast<uint64_t>(GetParam());
  GameHost h(seed);
  // Every level's button open, so the level page leads everywhere.
  h.root().setField("selectCnt", 21.0);
  MonkeyPlayer monkey(seed, h);
  // Stage listeners on the pages, learnt the first time a level is entered.
  std::optional<StageListenerCounts> baseline;
  bool inHost = false;
  // VELMORA_MONKEY_TRACE=1 prints every step, to follow a seed up to its failure.
  const bool trace = std::getenv("VELMORA_MONKEY_TRACE") != nullptr;
  // What the run reached, printed at its end: steps inside each level, the most items held.
  std::map<int, int> stepsIn;
  int mostHeld = 0, entries = 0, zooms = 0;
  bool wasZoomed = false;
  for (int step = 0, events = test::monkeyEvents(); step < events; ++step) {
    bool wasInHost = inHost;
    auto before = stageListenerCounts(h);
    monkey.step();
    inHost = h.root().currentFrame() == kHostFrame;
    if (trace) {
      auto level = std::dynamic_pointer_cast<Clip>(h.root().currentLevel());
      std::cout << step << " " << monkey.last() << " -> " << h.root().currentLabel() << " "
                << (level ? level->currentLabel() : std::string()) << "\n";
    }
    entries += !wasInHost && inHost;
    if (auto level = std::dynamic_pointer_cast<LevelScene>(h.root().currentLevel())) {
      ++stepsIn[h.root().lev()];
      int held = 0;
      while (held < LevelScene::kSlots && level->slot(held + 1) && level->slot(held + 1)->number("free"))
        ++held;
      mostHeld = std::max(mostHeld, held);
      bool zoomed = level->field("smyback1") && toNumber(*level->field("smyback1")) != 0;
      zooms += zoomed && !wasZoomed;
      wasZoomed = zoomed;
    }
    std::string why = brokenInvariant(h);
    if (why.empty() && !wasInHost && inHost && !baseline) baseline = before;
    if (why.empty() && wasInHost && !inHost && baseline) {
      auto now = stageListenerCounts(h);
      if (now != *baseline)
        why = "stage listeners after leaving a level: " + describe(now) + " (pages: " + describe(*baseline) +
              ")";
    }
    ASSERT_TRUE(why.empty()) << "seed " << seed << " step " << step << " (" << monkey.last() << "): " << why
                             << " [page " << h.root().currentLabel() << ", lev " << h.root().lev() << "]";
  }
  std::cout << "seed " << seed << ": " << entries << " level entries, " << zooms << " zooms, at most "
            << mostHeld << " items held;";
  for (auto [level, steps] : stepsIn) std::cout << " level " << level << " " << steps << " steps;";
  std::cout << " " << h.rt().now() / 1000 << " s of play\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameMonkey, testing::Range(1, kSeeds + 1), test::seedName);

}  // namespace
}  // namespace velmora::monkey
