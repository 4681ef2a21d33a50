#pragma once
// The arithmetic of the level clocks and scores: the score from a level's seconds and the
// minute and second texts. Easy to break: the score is computed as 50000 / seconds * 100 in
// double precision and truncated, not in integers (3 s gives 1666666, not 1666600).
#include <cstdint>
#include <string>

namespace velmora {

inline constexpr int kLevelCount = 21;
inline constexpr int kFirstPackageLevel = 12;

inline bool isLevelNumber(int64_t n) { return n >= 1 && n <= kLevelCount; }

// 0 seconds gives 0.
int64_t scoreForSeconds(int64_t seconds);
// The decimal text with one leading "0" when it is shorter than two characters.
std::string twoDigits(int64_t n);

struct MinSec {
  std::string min;  // whole minutes, at least two digits ("100" for 100 minutes)
  std::string sec;  // seconds within the minute, two digits
  std::string joined() const { return min + ":" + sec; }
};
MinSec minSecOf(int64_t seconds);

}  // namespace velmora
