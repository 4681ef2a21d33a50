#pragma once
// A level's walkthrough scenario (tests/scenarios/level<N>-walkthrough.scn) played step by step
// with random events mixed in before its taps: taps and drags where no control is, back keys
// answered "no" at the exit dialog, options-panel round trips with the close button and
// activation changes. None of them may change where the walkthrough goes, so the level must
// still end on its level-complete page, which writes the store.
//
// The rule that is easy to break: a mixed-in event must be one a player could make without
// leaving the walkthrough's path. A tap on a control, a back key left unanswered or a way out
// of the options panel would make the walkthrough fail for the monkey's sake, not the game's.
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game_host.h"
#include "platform/headless/scenario.h"

namespace velmora::monkey {

struct Walkthrough {
  int level = 0;
  std::filesystem::path file;
  Scenario scenario;
};

// Every level<N>-walkthrough.scn in the folder, by level number: a new level's walkthrough
// joins the monkey without a change here.
std::vector<Walkthrough> findWalkthroughs(const std::filesystem::path& folder);

class WalkthroughPlayer {
 public:
  // Called after every event (a walkthrough line or a mixed-in event) with what it was;
  // returns an empty text, or what broke.
  using Check = std::function<std::string(const std::string& event)>;

  struct Outcome {
    std::string broken;               // what the check or a line that could not run reported, or empty
    int events = 0;                   // how many were played
    std::vector<std::string> missed;  // the `expect` lines that did not hold (see play)
    bool complete = false;            // every line was played
  };

  explicit WalkthroughPlayer(uint64_t seed) : rng_(seed) {}

  // Plays at most `budget` events of the walkthrough on h. A line that cannot run (its target
  // gone, hidden or off the stage) breaks the play: the mixed-in events led it off its path. A
  // failed expectation is only counted: mixed-in time changes the clock, the score and what the
  // store kept first, so the caller checks the level's end instead.
  Outcome play(const Walkthrough& w, GameHost& h, int budget, const Check& check);

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  // One random event; its description, or an empty text when none fitted now.
  std::string mixIn(GameHost& h);
  bool freePoint(GameHost& h, Point* p);
  std::string tapElsewhere(GameHost& h);
  std::string dragElsewhere(GameHost& h);
  std::string backKeyAnsweredNo(GameHost& h);
  std::string optionsRoundTrip(GameHost& h);
  std::string activation(GameHost& h);

  std::mt19937_64 rng_;
};

}  // namespace velmora::monkey
