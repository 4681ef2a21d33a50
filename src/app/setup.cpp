#include "app/setup.h"

#include <iostream>
#include <system_error>

#include "levels/game_setup.h"

namespace velmora {

std::filesystem::path assetsDirectory() {
  std::error_code ec;
  if (std::filesystem::is_directory(VELMORA_SOURCE_ASSETS, ec)) return VELMORA_SOURCE_ASSETS;
  return VELMORA_INSTALLED_ASSETS;
}

bool loadSettings(const Options& o, std::optional<Settings>* out) {
  std::filesystem::path file =
      o.settings.empty() ? assetsDirectory() / "settings.json" : std::filesystem::path(o.settings);
  std::error_code ec;
  if (o.settings.empty() && !std::filesystem::exists(file, ec)) return true;
  try {
    out->emplace(Settings::load(file));
    return true;
  } catch (const SettingsError& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    return false;
  }
}

std::shared_ptr<Mainclass> installRoot(Runtime& rt) { return installGameRoot(rt, assetsDirectory()); }

}  // namespace velmora
