// Fuzzes the settings reader and the check against the game's settings format: any text either
// loads or throws SettingsError, nothing else, and no number reaches an integer out of range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/settings.h"
#include "platform/services/settings_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const velmora::Settings s = velmora::Settings::parse(text, "fuzz.json");
    (void)s.has("links.store");
    if (s.has("packages")) (void)s.keys("packages");
    for (const char* key :
         {"download.max_bytes", "download.total_timeout_ms", "download.connect_timeout_ms"}) {
      try {
        (void)velmora::gameSettingNumber(&s, key);
      } catch (const velmora::SettingsError&) {
      }
    }
    velmora::checkGameSettings(s);
  } catch (const velmora::SettingsError&) {
  }
  return 0;
}
