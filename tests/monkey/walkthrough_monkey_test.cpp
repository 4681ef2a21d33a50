// Every level's walkthrough, with random events mixed in, in turn on one data directory: each
// round starts the game afresh on the store the rounds before it wrote, must end on the
// level-complete page and leave that level's score in the flushed store file, with the same
// invariants as the random monkey after every event. A failure names the seed, the round, the
// event and what it was, so `--gtest_filter=Seeds/WalkthroughMonkey.LevelsFinishUnderRandomEvents/N`
// replays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "game_host.h"
#include "invariants.h"
#include "monkey_events.h"
#include "walkthrough_player.h"

namespace velmora::monkey {
namespace {

constexpr int kSeeds = 20;
// The game's own random source as the scenario tests run it (`velmora --seed` defaults to 1): the
// walkthroughs' answers to dealt puzzles hold for that seed. The monkey's seed drives the events.
constexpr uint64_t kScenarioSeed = 1;
constexpr int kLastBuiltInLevel = 11;

class WalkthroughMonkey : public testing::TestWithParam<int> {};

TEST_P(WalkthroughMonkey, LevelsFinishUnderRandomEvents) {
  const uint64_t seed = static_cast<uint64_t>(GetParam());
  const std::vector<Walkthrough> walkthroughs = findWalkthroughs(VELMORA_SCENARIOS);
  ASSERT_FALSE(walkthroughs.empty()) << "no level<N>-walkthrough.scn in " << VELMORA_SCENARIOS;
  test::ScratchDir data("velmora-monkey-");
  WalkthroughPlayer player(seed);
  const int budget = test::monkeyEvents();
  // VELMORA_MONKEY_TRACE=1 prints every event, to follow a seed up to its failure.
  const bool trace = std::getenv("VELMORA_MONKEY_TRACE") != nullptr;
  int events = 0, finished = 0, expectationsMissed = 0;
  for (size_t round = 0; events < budget; ++round) {
    const Walkthrough& w = walkthroughs[(seed + round) % walkthroughs.size()];
    GameHost h(kScenarioSeed, data.path());
    std::string last;
    WalkthroughPlayer::Outcome outcome = player.play(w, h, budget - events, [&](const std::string& event) {
      last = event;
      if (trace) std::cout << event << "\n";
      return brokenInvariant(h);
    });
    events += outcome.events;
    expectationsMissed += static_cast<int>(outcome.missed.size());
    if (trace) {
      for (const auto& m : outcome.missed) std::cout << "missed: " << m;
    }
    std::string where = "seed " + std::to_string(seed) + " round " + std::to_string(round) + " (level " +
                        std::to_string(w.level) + ") event " + std::to_string(events) + " (" + last + "): ";
    ASSERT_TRUE(outcome.broken.empty()) << where << outcome.broken;
    if (!outcome.complete) break;  // the events ran out inside this level
    // The last built-in level ends the game at the end page; the others at the level-complete page.
    const char* endPage = w.level == kLastBuiltInLevel ? "scorepage" : "escapepage";
    ASSERT_EQ(h.root().currentLabel(), endPage) << where << "the walkthrough did not finish its level";
    auto score = h.services().store.flushedValue("gameScore" + std::to_string(w.level));
    ASSERT_TRUE(score && isNumber(*score) && std::get<double>(*score) > 0)
        << where << "the level-complete page left no score in the store file";
    ++finished;
  }
  // Mixed-in time moves the clock, so expectations on seconds and scores may miss; they are counted,
  // not failed, and the end of each level is checked above instead.
  std::cout << "seed " << seed << ": " << finished << " levels finished in " << events << " events ("
            << expectationsMissed << " time-bound expectations missed)\n";
  // A short run by hand may end inside its first level; the CI run must finish levels.
  if (budget >= test::kMonkeyEvents) {
    EXPECT_GT(finished, 0) << "seed " << seed << ": no level finished in " << budget << " events";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WalkthroughMonkey, testing::Range(1, kSeeds + 1), test::seedName);

}  // namespace
}  // namespace velmora::monkey
