#pragma once
// Progress in the local store "Velmora": the unlock count "selectCnt" and, per level,
// "gameScoreN" and "timeCountN". Easy to break: the first value recorded for a level wins for
// good; recording reads the store first and lets a stored value replace the one in memory,
// which is why the level-complete page shows the first recorded score.
#include <cstdint>
#include <string>

#include "shell/level_records.h"

namespace velmora {

class Store;

std::string scoreKey(int level);
std::string secondsKey(int level);

// Start-up: the unlock count, then the scores, then the seconds, each only where stored.
void restoreProgress(LevelRecords& records, const Store& store);
// `final_refresh`: the scores and the seconds again; the unlock count is not read.
void restoreScoresAndSeconds(LevelRecords& records, const Store& store);
// `incFunc` for the level in the host: raises and stores the unlock count (while below 22),
// records every positive score and count of seconds not yet recorded, and flushes. The
// flush's outcome is ignored: the player is told nothing.
void recordProgress(LevelRecords& records, Store& store, int64_t lev);

struct Totals {
  int64_t overallScore = 0;
  int64_t overallTime = 0;  // seconds
};
// `totalScrCalculation`: the sums of the values in memory.
Totals totalsOf(const LevelRecords& records);

}  // namespace velmora
