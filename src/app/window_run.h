#pragma once
// The desktop front end: the real services and the SDL window. The rule that is easy to break:
// the display root is taken off the stage before the services go, since leaving the stage may
// still reach them.
#include "app/options.h"

namespace velmora {

// Exit status of the window, or 2 when this build has no window.
int runWindowMode(const Options& o);

}  // namespace velmora
