/*
 * Locates the content folder and companion files from the path of the running executable, which
 * Linux exposes as the link /proc/self/exe. loadSettings and installRoot both go through
 * assetsDirectory, so the default settings file and the game content come from the same folder.
 */
#include "app/setup.h"

#include <iostream>
#include <system_error>

#include "levels/game_setup.h"
#include "platform/services/settings_format.h"

namespace velmora {

std::filesystem::path assetsDirectory() {
  namespace fs = std::filesystem;
  // Worked out on the first call and kept for the life of the process, so folders created later
  // are not noticed.
  static const fs::path found = [] {
    std::error_code ec;
    fs::path beside;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) beside = (exe.parent_path() / VELMORA_ASSETS_FROM_BIN).lexically_normal();
    if (!beside.empty() && fs::is_directory(beside, ec)) return beside;
    if (fs::is_directory(VELMORA_SOURCE_ASSETS, ec)) return fs::path(VELMORA_SOURCE_ASSETS);
    // With neither folder present this path is returned unchecked, and it is empty if the link
    // could not be read.
    return beside;
  }();
  return found;
}

std::filesystem::path companionFile(const std::filesystem::path& fromBin, const std::filesystem::path& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return name;
  fs::path installed = (exe.parent_path() / fromBin).lexically_normal();
  if (fs::exists(installed, ec)) return installed;
  return exe.parent_path() / name;
}

bool loadSettings(const Options& o, std::optional<Settings>* out) {
  std::filesystem::path file =
      o.settings.empty() ? assetsDirectory() / "settings.json" : std::filesystem::path(o.settings);
  std::error_code ec;
  if (o.settings.empty() && !std::filesystem::exists(file, ec)) return true;
  try {
    // Filled before the check, so *out can hold settings even when a SettingsError from the check
    // makes this return false.
    out->emplace(Settings::load(file));
    checkGameSettings(**out);
    return true;
  } catch (const SettingsError& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    return false;
  }
}

std::shared_ptr<Mainclass> installRoot(Runtime& rt, bool readAhead) {
  return installGameRoot(rt, assetsDirectory(), readAhead);
}

}  // namespace velmora
