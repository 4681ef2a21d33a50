#pragma once
// How many events each seed of a monkey test plays: 5,000 in CI, or VELMORA_MONKEY_EVENTS for a
// longer run by hand (bench/monkey.md records the 50,000-event runs); and the tests' names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace velmora::test {

inline constexpr int kMonkeyEvents = 5000;

inline int monkeyEvents() {
  const char* text = std::getenv("VELMORA_MONKEY_EVENTS");
  if (!text || !*text) return kMonkeyEvents;
  int n = std::atoi(text);
  return n > 0 ? n : kMonkeyEvents;
}

// Names a seed's test by the seed itself: Seeds/ShellMonkey.InvariantsHoldOverRandomPlay/7
// plays seed 7.
inline std::string seedName(const testing::TestParamInfo<int>& seed) { return std::to_string(seed.param); }

}  // namespace velmora::test
