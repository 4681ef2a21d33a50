/*
 * Binds two hook names to the countdown's start and defusing, for level 4 alone, in the given
 * registry.
 */
#include "levels/level4/register.h"

#include "framework/framework_registry.h"
#include "levels/level4/countdown.h"

namespace velmora {

void registerLevel4Kinds(FrameworkRegistry& registry) {
  constexpr int kLevel = 4;
  registry.addHook(kLevel, "timerFunc", level4::startCountdown);
  registry.addHook(kLevel, "sidfun", level4::defuseCountdown);
}

}  // namespace velmora
