// Fuzzes the settings reader: any text either loads or throws SettingsError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const velmora::Settings s = velmora::Settings::parse(text, "fuzz.json");
    (void)s.has("links.store");
    if (s.has("packages")) (void)s.keys("packages");
  } catch (const velmora::SettingsError&) {
  }
  return 0;
}
