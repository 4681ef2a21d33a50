#pragma once
// The root's page invariants that every monkey run checks: the root stands on one of its seven
// frames, shows exactly one page (frame 2 passes through without one) and is stopped on it; the
// exit dialog and the page blocker match their states; the host holds at most one level.
#include <string>

#include "shell/mainclass.h"

namespace velmora::test {

// Empty when it holds, else what broke.
inline std::string rootPagesBroken(Mainclass& root) {
  static constexpr const char* kPageMarkers[] = {"preloader", "menuPage",     "levelPage",
                                                 "hostPage",  "completePage", "endPage"};
  int markers = 0;
  for (const char* m : kPageMarkers) markers += root.child(m) ? 1 : 0;
  if (root.currentFrame() < 1 || root.currentFrame() > 7) return "root off its pages";
  if (root.currentFrame() != 2 && markers != 1) return std::to_string(markers) + " pages shown";
  if (root.isPlaying() && root.currentFrame() != 2) return "root playing on a page";
  auto dialog = root.child("gamesClose_mc");
  bool hidden = root.exitDialog().state() == ExitDialog::State::Hidden;
  if (!dialog || dialog->visible() == hidden) return "exit dialog out of step with its state";
  if (auto blocker = root.child("stopPanel")) {
    bool open = root.currentLabel() == "addlevel" && root.optionsPanel().isOpen();
    if (blocker->visible() != open) return "page blocker out of step with the options panel";
  }
  if (auto host = root.child("cont_mc");
      host && root.currentLabel() == "addlevel" && host->children().size() > 1)
    return "two levels in the host";
  return {};
}

}  // namespace velmora::test
