/*
 * Picks the data directory from the override, the environment or the password database, in that
 * order, and creates it on request.
 */
#include "platform/services/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace velmora {
namespace fs = std::filesystem;

namespace {

fs::path homeDirectory() {
  // An empty HOME counts as unset.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

fs::path dataDirectory(const fs::path& override) {
  if (!override.empty()) return override;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "velmora";
  }
  return homeDirectory() / ".local" / "share" / "velmora";
}

bool makeDataDirectory(const fs::path& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories also returns false for a directory that already exists, so its result is
  // not used.
  if (!ec && fs::is_directory(dir, ec)) return true;
  if (error) *error = ec ? ec.message() : "not a directory";
  return false;
}

}  // namespace velmora
