#pragma once
// A lock (a puzzle widget) must not lie inside the close-up panel of an item its solve consumes:
// the solve would consume the item whose panel is open and show its icon again over nothing.
// Read from the content alone: every symbol placed, at any depth, in each panel's clip.
#include <vector>

#include "checks/finding.h"
#include "framework/level_spec.h"
#include "platform/symbol.h"

namespace velmora::checks {

std::vector<Finding> locksInTheirItemsPanels(const ContentSet& content, const Symbol& level,
                                             const LevelSpec& spec);

}  // namespace velmora::checks
