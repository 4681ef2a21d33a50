#pragma once
// The command line of `velmora`. The rule that is easy to break: an unknown option or a
// missing value is a usage error (exit 2), never ignored, so a typo in a test script fails.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> check;  // level libraries to run the content checks on
  std::string run;                 // scenario file
  std::optional<int> frames;       // display frames to advance (after the scenario, when both are given)
  std::string screenshot;          // PNG of the final frame
  std::string dataDir;             // empty: the default data directory
  std::string settings;            // empty: assets/settings.json
  uint64_t seed = 1;
};

extern const char* const kUsage;

// Parses argv[1..]; on a usage error returns nullopt with the reason in *error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);

}  // namespace velmora
