#pragma once
// How level 4's own code comes into the content: the countdown's hooks, `timerFunc` (the time
// box starts the count) and `sidfun` (the drill box defuses it).
//
// The rule that is easy to break: register the hooks before any library loads; a level 4
// library that calls a hook nobody registered is refused as a whole.
namespace velmora {

class FrameworkRegistry;

void registerLevel4Kinds(FrameworkRegistry& registry);

}  // namespace velmora
