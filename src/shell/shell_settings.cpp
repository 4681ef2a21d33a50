/*
 * Copies the shell's settings into a plain struct of texts, one key at a time through textOr. With
 * no settings object at all, every text in the struct stays empty.
 */
#include "shell/shell_settings.h"

#include "platform/services/settings.h"

namespace velmora {

namespace {

std::string textOr(const Settings& s, const std::string& key) {
  try {
    return s.has(key) ? s.string(key) : std::string();
  } catch (const SettingsError&) {
    return {};  // a mistyped entry works as a missing one
  }
}

}  // namespace

ShellSettings readShellSettings(const Settings* settings) {
  ShellSettings out;
  if (!settings) return out;
  const Settings& s = *settings;
  out.bannerID = textOr(s, "adverts.banner");
  out.fullID = textOr(s, "adverts.interstitial");
  out.storePage = textOr(s, "links.store");
  out.developerPage = textOr(s, "links.developer");
  out.socialPage = textOr(s, "links.social");
  for (int n = 1; n <= kLevelCount; ++n) {
    auto i = static_cast<size_t>(n);
    out.walkthrough[i] = textOr(s, "walkthrough." + std::to_string(n));
    // Levels 1 to 11 end their pass here, so their slots in URLArray and digests stay empty, as
    // does slot 0 of all three arrays.
    if (n < kFirstPackageLevel) continue;
    out.URLArray[i] = textOr(s, "packages." + std::to_string(n) + ".url");
    out.digests[i] = textOr(s, "packages." + std::to_string(n) + ".sha256");
  }
  return out;
}

}  // namespace velmora
