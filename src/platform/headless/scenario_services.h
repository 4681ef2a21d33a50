#pragma once
// The service keys a scenario reads ("store:KEY", "ads:banners", ...) answered from the
// services a run plays with. The rule that is easy to break: `store:KEY` reads the flushed
// file, not the store's memory, so a scenario sees only what would survive a restart.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/headless/recording_services.h"
#include "platform/value.h"

namespace velmora {

// Answers for ScenarioHost::service; the services must outlive the function.
std::function<std::optional<Value>(std::string_view)> recordedServiceReader(HeadlessServices& services);
// The same from any services with a store on disk (a window's own adverts, sound and store).
std::function<std::optional<Value>(std::string_view)> serviceReader(const Services& services,
                                                                    const JsonStore& store);

}  // namespace velmora
