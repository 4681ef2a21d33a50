/*
 * Turns the argument list into Options by looking each argument up in a table, whose rows say
 * whether a value follows and how to check and store it. Parsing goes left to right and stops at
 * the first argument it cannot use; a rule spanning several options is checked once all are read.
 * The usage text is separate from the table, so a new option needs both.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <string_view>

namespace velmora {

const char* const kUsage =
    "usage: velmora [--headless] [--run FILE] [--frames N] [--screenshot FILE]\n"
    "               [--data-dir DIR] [--settings FILE] [--seed N] [--help] [--version]\n"
    "       velmora --check FILE...\n"
    "  --headless         run without a window, on the virtual clock, with recording services\n"
    "  --run FILE         play a scenario file (headless); exit 0 only when every expectation held\n"
    "  --frames N         advance N display frames (headless; after --run when both are given)\n"
    "  --screenshot FILE  write the final frame as PNG (headless)\n"
    "  --data-dir DIR     where the local store lives\n"
    "  --settings FILE    settings instead of assets/settings.json\n"
    "  --seed N           seed of the random source\n"
    "  --check FILE       run the content checks on a level library (assets/levelN.json) and print\n"
    "                     every finding; exit 0 only when there is none (may be given again)\n";

namespace {

// The whole text must be the number: "12" passes, "12x" stops at the x and fails, and a value too
// large for T fails through ec. An unsigned T also refuses "-1".
template <class T>
bool parseInteger(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

struct OptionSpec {
  std::string_view name;
  bool takesValue;
  // Returns false when the value is not acceptable.
  std::function<bool(Options&, const std::string&)> apply;
};

// An apply function returns false to refuse its value. Text options store first and then refuse an
// empty string.
const std::vector<OptionSpec>& optionTable() {
  static const std::vector<OptionSpec> table = {
      {"--headless", false, [](Options& o, const std::string&) { return o.headless = true; }},
      {"--help", false, [](Options& o, const std::string&) { return o.help = true; }},
      {"--version", false, [](Options& o, const std::string&) { return o.version = true; }},
      {"--check", true,
       [](Options& o, const std::string& v) {
         o.check.push_back(v);
         return !v.empty();
       }},
      {"--run", true, [](Options& o, const std::string& v) { return !(o.run = v).empty(); }},
      {"--screenshot", true, [](Options& o, const std::string& v) { return !(o.screenshot = v).empty(); }},
      {"--data-dir", true, [](Options& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
      {"--settings", true, [](Options& o, const std::string& v) { return !(o.settings = v).empty(); }},
      {"--frames", true,
       [](Options& o, const std::string& v) {
         int n = 0;
         // Zero is accepted and still counts as given, unlike an absent --frames.
         if (!parseInteger(v, n) || n < 0) return false;
         o.frames = n;
         return true;
       }},
      {"--seed", true, [](Options& o, const std::string& v) { return parseInteger(v, o.seed); }},
  };
  return table;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionSpec* spec = nullptr;
    for (const auto& s : optionTable()) {
      // Names must match in full, so "--frames=3" is unknown.
      if (s.name == args[i]) spec = &s;
    }
    if (!spec) {
      *error = "unknown option '" + args[i] + "'";
      return std::nullopt;
    }
    std::string value;
    if (spec->takesValue) {
      if (i + 1 >= args.size()) {
        *error = args[i] + " needs a value";
        return std::nullopt;
      }
      // Whatever comes next is the value, even if it looks like an option: "--run --headless"
      // names a file "--headless".
      value = args[++i];
    }
    // Flags always return true, so a refusal means a value was taken and i has moved past the
    // name, hence i - 1 in the message.
    if (!spec->apply(o, value)) {
      *error = "bad value '" + value + "' for " + args[i - 1];
      return std::nullopt;
    }
  }
  // Checked after the loop so that order does not matter: "--frames 3 --headless" passes.
  if (!o.headless && (!o.run.empty() || o.frames || !o.screenshot.empty())) {
    *error = "--run, --frames and --screenshot need --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace velmora
