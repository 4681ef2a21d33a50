#pragma once
// The content checks of one level library, run on the level as the game shows it: the real
// shell, the level host, the level's own frame scripts and wiring, the renderer's text layout.
// Every frame of the level is shown in turn and surveyed (stage_survey.h); then each close-up
// panel is opened the way a player opens it (its item stored and selected) and each of the
// panel's frames surveyed; the lock placement is read from the content (lock_placement.h).
//
// Zoom rooms: each frame that is a zoom room is also surveyed zoomed onto each of its hotspots
// (pressed, settled, zoomed out again), so what a player reaches zoomed by f is measured at f:
// 44 stage units there are 44/f units of the room image. The whole room leaves out what a zoom
// shows (wholeRoomMeets in level_check.cpp).
#include <filesystem>
#include <vector>

#include "checks/finding.h"

namespace velmora::checks {

// Level `number` from `assetsDir` (its shell.json, settings.json and level<number>.json). A
// library that cannot be loaded or does not give a level is one finding naming why.
std::vector<Finding> checkLevel(const std::filesystem::path& assetsDir, int number);

// `velmora --check FILE...`: each FILE is a level library "levelN.json" beside its shell's
// library; prints every finding and returns 0 when there is none, 1 when there are, 2 when a
// file is no level library.
int runContentCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

}  // namespace velmora::checks
