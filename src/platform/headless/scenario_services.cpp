#include "platform/headless/scenario_services.h"

#include <string>
#include <utility>

namespace velmora {

namespace {

using Reader = std::optional<Value> (*)(const HeadlessServices&);

constexpr std::pair<std::string_view, Reader> kReaders[] = {
    {"ads:banners",
     [](const HeadlessServices& s) -> std::optional<Value> { return double(s.ads.banners()); }},
    {"ads:interstitials",
     [](const HeadlessServices& s) -> std::optional<Value> { return double(s.ads.interstitials()); }},
    {"ads:caches", [](const HeadlessServices& s) -> std::optional<Value> { return double(s.ads.caches()); }},
    {"urls:count", [](const HeadlessServices& s) -> std::optional<Value> { return double(s.urls.count()); }},
    {"urls:last", [](const HeadlessServices& s) -> std::optional<Value> { return s.urls.last(); }},
    {"sound:playing",
     [](const HeadlessServices& s) -> std::optional<Value> { return double(s.sound.playing()); }},
    {"sound:starts",
     [](const HeadlessServices& s) -> std::optional<Value> { return double(s.sound.starts()); }},
    {"app:exited", [](const HeadlessServices& s) -> std::optional<Value> { return s.app.exited(); }},
};

constexpr std::string_view kStorePrefix = "store:";

}  // namespace

std::function<std::optional<Value>(std::string_view)> recordedServiceReader(HeadlessServices& services) {
  return [&services](std::string_view key) -> std::optional<Value> {
    if (key.substr(0, kStorePrefix.size()) == kStorePrefix) {
      return services.store.flushedValue(key.substr(kStorePrefix.size()));
    }
    for (const auto& [name, read] : kReaders) {
      if (name == key) return read(services);
    }
    return std::nullopt;
  };
}

}  // namespace velmora
