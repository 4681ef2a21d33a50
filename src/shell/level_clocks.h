#pragma once
// The 21 level clocks: clock pair `tIdN` / `timerFuncN`, one repeating 1000 ms interval per
// level at most, and the score operation `scoreFuncN`. Easy to break: starting a clock must
// stop the interval its id names first, or opening and closing the options panel would stack
// intervals and count two seconds a second.
#include <memory>

#include "shell/level_records.h"

namespace velmora {

class Scheduler;

class LevelClocks {
 public:
  static constexpr int kTickMs = 1000;

  LevelClocks() : records_(std::make_shared<LevelRecords>()) {}

  LevelRecords& records() { return *records_; }
  const LevelRecords& records() const { return *records_; }

  // Levels outside 1..21 have no clock: these do nothing for them.
  void start(Scheduler& scheduler, int level);
  void stop(Scheduler& scheduler, int level);
  bool running(const Scheduler& scheduler, int level) const;
  // `timerFuncN`: one second more, and the minute and second texts.
  void tick(int level);
  // `scoreFuncN` without the recording: stops the clock and computes the score.
  void score(Scheduler& scheduler, int level);

 private:
  // Shared with the intervals, so a tick that outlives the clocks finds nothing to change.
  std::shared_ptr<LevelRecords> records_;
};

}  // namespace velmora
