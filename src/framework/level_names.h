#pragma once
// The names a level declares: its flags (stored densely, one index each), its integer fields
// and its frame labels. Content that names anything else is refused when it is loaded.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/level_family_names.h"

namespace velmora {

struct LevelNames {
  std::map<std::string, int, std::less<>> flags;   // name -> dense index
  std::map<std::string, int, std::less<>> fields;  // name -> dense index
  std::vector<std::string> flagNames, fieldNames;
  std::vector<double> fieldStart;
  std::vector<std::string> labels;
  std::vector<std::string> lists;  // names of the run-time lists
  LevelFamilyNames family;

  int flag(std::string_view n) const {
    auto it = flags.find(n);
    return it == flags.end() ? -1 : it->second;
  }
  int field(std::string_view n) const {
    auto it = fields.find(n);
    return it == fields.end() ? -1 : it->second;
  }
  bool hasLabel(std::string_view l) const;
  bool hasList(std::string_view l) const;
};

}  // namespace velmora
