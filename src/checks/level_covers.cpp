/*
 * Collects the names of children that "hide" actions target, by searching the parsed library
 * recursively, whatever lists or objects the actions are nested in.
 */
#include "checks/level_covers.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace velmora::checks {

std::set<std::string> coversOf(const std::filesystem::path& file) {
  std::set<std::string> covers;
  std::ifstream in(file, std::ios::binary);
  // Parses without throwing and accepts comments in the JSON; bad input, an unreadable file
  // included, gives a discarded value and so an empty set.
  nlohmann::json lib = nlohmann::json::parse(in, nullptr, false, true);
  if (lib.is_discarded() || !lib.contains("symbols") || !lib["symbols"].is_object()) return covers;
  auto walk = [&](auto& self, const nlohmann::json& v, bool asLevel) -> void {
    if (!v.is_structured()) return;
    if (v.is_object()) {
      auto d = v.find("do"), t = v.find("target");
      if (d != v.end() && *d == "hide" && t != v.end() && t->is_string()) {
        std::string path = *t;
        bool ofLevel = path.rfind("level:", 0) == 0;
        if (ofLevel) path = path.substr(6);
        // Only direct children of the level count: "level:dark" gives "dark" from any symbol,
        // plain "dark" counts only inside a level symbol, and "level:a.b" is dropped.
        if ((ofLevel || asLevel) && !path.empty() && path.find_first_of(".:") == std::string::npos)
          covers.insert(path);
      }
    }
    for (auto& e : v) self(self, e, asLevel);
  };
  for (auto& sym : lib["symbols"]) {
    bool isLevel = sym.is_object() && sym.contains("behaviour") && sym["behaviour"].is_object() &&
                   sym["behaviour"].value("kind", "") == "level";
    walk(walk, sym, isLevel);
  }
  return covers;
}

}  // namespace velmora::checks
