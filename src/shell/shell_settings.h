#pragma once
// The settings the shell reads once at start-up: advert unit ids, the store and developer
// pages, the walkthrough videos of levels 1..21 and the package address and digest of levels
// 12..21. The program checked the file against its format when it loaded it
// (docs/settings-format.md). Easy to break: reading here never stops the game - settings made
// without that check (tests) read a missing or mistyped entry as an empty text, which the shell
// then does nothing with.
#include <array>
#include <string>

#include "shell/score_rules.h"

namespace velmora {

class Settings;

struct ShellSettings {
  std::string bannerID;
  std::string fullID;
  std::string storePage;
  std::string developerPage;
  std::string socialPage;
  std::array<std::string, kLevelCount + 1> walkthrough;  // index: level number
  std::array<std::string, kLevelCount + 1> URLArray;     // index: level number, 12..21 used
  std::array<std::string, kLevelCount + 1> digests;      // SHA-256 in hex, beside URLArray
};

ShellSettings readShellSettings(const Settings* settings);

}  // namespace velmora
