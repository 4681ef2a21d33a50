/*
 * Answers the service keys of a scenario. A key that begins with `store:` goes to the store with
 * the rest of the key, another is matched whole against a table of small readers, and an unknown
 * one gives nothing.
 */
#include "platform/headless/scenario_services.h"

#include <string>
#include <utility>

namespace velmora {

namespace {

using Reader = std::optional<Value> (*)(const Services&);

// The lambdas capture nothing and so convert to plain function pointers. Counts are turned into
// double, the form in which a Value carries numbers.
constexpr std::pair<std::string_view, Reader> kReaders[] = {
    {"ads:banners", [](const Services& s) -> std::optional<Value> { return double(s.ads->banners()); }},
    {"ads:interstitials",
     [](const Services& s) -> std::optional<Value> { return double(s.ads->interstitials()); }},
    {"ads:caches", [](const Services& s) -> std::optional<Value> { return double(s.ads->caches()); }},
    {"urls:count", [](const Services& s) -> std::optional<Value> { return double(s.urls->count()); }},
    {"urls:last", [](const Services& s) -> std::optional<Value> { return s.urls->last(); }},
    {"sound:playing", [](const Services& s) -> std::optional<Value> { return double(s.sound->playing()); }},
    {"sound:starts", [](const Services& s) -> std::optional<Value> { return double(s.sound->starts()); }},
    {"app:exited", [](const Services& s) -> std::optional<Value> { return s.app->exited(); }},
};

constexpr std::string_view kStorePrefix = "store:";

}  // namespace

std::function<std::optional<Value>(std::string_view)> serviceReader(const Services& services,
                                                                    const JsonStore& store) {
  // The Services are copied into the function but the store is held by reference, so a temporary
  // Services will do and a temporary store will not.
  return [services, &store](std::string_view key) -> std::optional<Value> {
    // substr stops at the key's end, so a short key simply does not match; `store:level3` looks up
    // `level3`.
    if (key.substr(0, kStorePrefix.size()) == kStorePrefix) {
      return store.flushedValue(key.substr(kStorePrefix.size()));
    }
    for (const auto& [name, read] : kReaders) {
      if (name == key) return read(services);
    }
    return std::nullopt;
  };
}

std::function<std::optional<Value>(std::string_view)> recordedServiceReader(HeadlessServices& services) {
  return serviceReader(services.services(), services.store);
}

}  // namespace velmora
