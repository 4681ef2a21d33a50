/*
 * Turns a level's seconds into its score and clock texts, so that 125 seconds give 40000 and
 * "02:05".
 */
#include "shell/score_rules.h"

namespace velmora {

int64_t scoreForSeconds(int64_t seconds) {
  // Dividing by zero would give infinity, which cannot be cast to an integer.
  if (seconds == 0) return 0;
  double score = 50000.0 / static_cast<double>(seconds) * 100.0;
  return static_cast<int64_t>(score);
}

std::string twoDigits(int64_t n) {
  std::string t = std::to_string(n);
  return t.size() < 2 ? "0" + t : t;
}

MinSec minSecOf(int64_t seconds) { return {twoDigits(seconds / 60), twoDigits(seconds % 60)}; }

}  // namespace velmora
