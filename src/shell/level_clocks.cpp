/*
 * Counts seconds into a level's record while its interval runs, and turns the count into a score.
 * The record's `tId` ties the operations together: start stores the interval there, and stop,
 * running and score act on it.
 */
#include "shell/level_clocks.h"

#include "platform/scheduler.h"

namespace velmora {

namespace {

void advanceOneSecond(LevelRecord& r) {
  // The texts are recomputed from the count, so a `timeCount` set by name shows at the next tick.
  r.timeCount += 1;
  MinSec t = minSecOf(r.timeCount);
  r.min = t.min;
  r.sec = t.sec;
}

}  // namespace

void LevelClocks::start(Scheduler& scheduler, int level) {
  if (!isLevelNumber(level)) return;
  LevelRecord& r = records_->at(level);
  scheduler.clearInterval(r.tId);
  std::weak_ptr<LevelRecords> records = records_;
  r.tId = scheduler.setInterval(kTickMs, [records, level] {
    if (auto alive = records.lock()) advanceOneSecond(alive->at(level));
  });
}

void LevelClocks::stop(Scheduler& scheduler, int level) {
  if (!isLevelNumber(level)) return;
  scheduler.clearInterval(records_->at(level).tId);
}

bool LevelClocks::running(const Scheduler& scheduler, int level) const {
  if (!isLevelNumber(level)) return false;
  int id = records_->at(level).tId;
  // A stopped clock may keep its old id, so non-zero alone does not mean running.
  return id != 0 && scheduler.intervalActive(id);
}

void LevelClocks::tick(int level) {
  if (isLevelNumber(level)) advanceOneSecond(records_->at(level));
}

void LevelClocks::score(Scheduler& scheduler, int level) {
  if (!isLevelNumber(level)) return;
  stop(scheduler, level);
  LevelRecord& r = records_->at(level);
  r.gameScore = scoreForSeconds(r.timeCount);
}

}  // namespace velmora
