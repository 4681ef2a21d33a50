#pragma once
// The root's page invariant that every monkey run checks: the root stands on one of its seven
// frames, shows exactly one page (frame 2 passes through without one) and is stopped on it.
#include <string>

#include "shell/mainclass.h"

namespace velmora::test {

// Empty when it holds, else what broke.
inline std::string rootPagesBroken(const Mainclass& root) {
  static constexpr const char* kPageMarkers[] = {"preloader",    "menuPage",    "levelPage",
                                                 "hostPage",     "completePage", "endPage"};
  int markers = 0;
  for (const char* m : kPageMarkers) markers += root.child(m) ? 1 : 0;
  if (root.currentFrame() < 1 || root.currentFrame() > 7) return "root off its pages";
  if (root.currentFrame() != 2 && markers != 1) return std::to_string(markers) + " pages shown";
  if (root.isPlaying() && root.currentFrame() != 2) return "root playing on a page";
  return {};
}

}  // namespace velmora::test
