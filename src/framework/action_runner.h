#pragma once
// Carries out actions (action.h) on the clip that runs them.
//
// The rule that is easy to break: a delayed or tapped action rebuilds its Exec when it runs
// (the level of that moment, null once the clip has left the stage) instead of keeping the one
// it was scheduled with; only the clip itself and the item number are carried over.
#include "framework/action.h"

namespace velmora {

void runActions(const ActionList& list, const Exec& e);
void runAction(const Action& a, const Exec& e);

}  // namespace velmora
