#pragma once
// Covers: level children that the level's scripts hide, which open the way by going away (a dark
// layer over what the light shows). While one is up, what lies under it is not met yet, so the
// check treats it as a blocker up on purpose and surveys the frame once more without it.
// Read from the library file itself; plain paths count in the level symbol's own lists (they run
// as the level), `level:` paths in every symbol's. A file that does not parse has no covers (the
// check reports the load error on its own).
#include <filesystem>
#include <set>
#include <string>

namespace velmora::checks {

std::set<std::string> coversOf(const std::filesystem::path& file);

}  // namespace velmora::checks
