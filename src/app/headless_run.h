#pragma once
// The headless front end: the virtual clock, the recording services, a scenario, frames and a
// screenshot. The rule that is easy to break: the services outlive the runtime, because the
// runtime's teardown detaches the tree and detaching may still reach a service.
#include "app/options.h"

namespace velmora {

// Exit status: 0 when everything held, 1 when an expectation or the screenshot failed, 2 when
// the run could not be started or a scenario line stopped it.
int runHeadless(const Options& o);

}  // namespace velmora
