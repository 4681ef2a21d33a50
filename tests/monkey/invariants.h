#pragma once
// What must hold after every step of random play over the whole game. Each check returns
// an empty text when it holds, else what broke, in words a failure message can carry.
//
// The rule that is easy to break: the checks only look. Reading a child by name or a field
// is fine; anything that sends a clip to a frame, dispatches or advances the clock would
// change the game under test and hide the fault the check is after.
#include <string>

#include "game_host.h"

namespace velmora::monkey {

// One root page shown, the exit dialog and the page blocker in step, one level in the host.
std::string rootBroken(GameHost& h);
// The current level's inventory bar: taken slots first, each holding a distinct item whose
// icon names that slot. Holds trivially outside a level.
std::string inventoryBroken(GameHost& h);
// In a zoom room the back button and the hotspots are never shown together: the room is
// either whole (hotspots) or zoomed (back), and neither shows while a zoom moves.
std::string zoomBroken(GameHost& h);
// The store file, when there is one, parses as a store.
std::string storeBroken(GameHost& h);
// Every stage-wide move or release listener belongs to an object still on the stage; at most
// one per-frame listener (the preloader's).
std::string stageListenersBroken(GameHost& h);

// Stage listener counts outside the level host; leaving a level must bring them back.
struct StageListenerCounts {
  size_t move = 0, release = 0, key = 0, frame = 0, activate = 0, deactivate = 0;
  bool operator==(const StageListenerCounts&) const = default;
};
StageListenerCounts stageListenerCounts(GameHost& h);
std::string describe(const StageListenerCounts& c);

// Every check above, first failure wins.
std::string brokenInvariant(GameHost& h);

}  // namespace velmora::monkey
