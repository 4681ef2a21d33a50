#pragma once
// The keys of the game's settings file (docs/settings-format.md): which are texts, digests or
// whole numbers, which may be left out and the range of every number. The rule that is easy to
// break: a value is converted to an integer only after its range was checked, since a negative
// or huge double cast to an integer is undefined.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Settings;

struct SettingRule {
  enum class Type { Text, Digest, WholeNumber };
  std::string key;
  Type type;
  bool optional = false;  // only these have a default
  std::string defaultText;
  int64_t defaultNumber = 0;
  int64_t min = 0;  // whole numbers: the inclusive range
  int64_t max = 0;
};

const std::vector<SettingRule>& gameSettingsFormat();

// Throws SettingsError naming the first key of the format that is missing without being
// optional, holds another type or a number out of its range.
void checkGameSettings(const Settings& settings);

// An optional key's value, or its default when absent or when there are no settings. The
// settings must have passed checkGameSettings.
std::string gameSettingText(const Settings* settings, std::string_view key);
int64_t gameSettingNumber(const Settings* settings, std::string_view key);

}  // namespace velmora
