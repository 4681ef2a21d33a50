#pragma once
// Seeded random play over the whole game: taps on the controls shown and on random points,
// drags, back keys, options-panel round trips, activation changes, level entries through the
// level page and waits of random length. One step is one of these.
//
// The rule that is easy to break: every random choice comes from the one seeded engine, and
// nothing depends on addresses or wall time, so a seed replays the same play step for step.
#include <random>
#include <string>

#include "game_host.h"

namespace velmora::monkey {

class MonkeyPlayer {
 public:
  MonkeyPlayer(uint64_t seed, GameHost& host) : rng_(seed), h_(host) {}

  void step();
  // What the last step did, for failure messages.
  const std::string& last() const { return last_; }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  Point randomPoint();
  // The centre of a random control on the stage, or now and then a random point.
  Point target();
  void tap();
  void drag();
  void optionsRoundTrip();
  void enterLevel();
  void activation();
  void waitAWhile();

  std::mt19937_64 rng_;
  GameHost& h_;
  std::string last_;
};

}  // namespace velmora::monkey
