#pragma once
// Reading level 1's rule tables ("spent", "use"): a list of objects, each checked against its
// own keys and read with its own path, plus the item-number field both tables key on.
// The rule that is easy to break: an item number is a whole number from 1, so 0 (no item) and
// fractions are refused here rather than matching nothing later.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"

namespace velmora::level1 {

inline bool isItemNumber(const nlohmann::json& v) { return v.is_number_integer() && v.get<int>() >= 1; }

// The item number under `key`, which every rule of the table must have.
inline int itemNumber(const nlohmann::json& o, const char* key, const ValidationContext& at) {
  if (!o.contains(key) || !isItemNumber(o[key])) {
    at.fail("needs \"" + std::string(key) + "\": an item number");
  }
  return o[key].get<int>();
}

// `readRule(entry, at)` turns one checked entry into a rule; `what` names the table's rules.
template <class Rule, class ReadRule>
std::vector<Rule> readRuleTable(const nlohmann::json& list, const ValidationContext& ctx,
                                std::string_view what, std::initializer_list<std::string_view> keys,
                                ReadRule readRule) {
  if (!list.is_array()) ctx.fail("must be a list of " + std::string(what) + " rules");
  std::vector<Rule> out;
  for (size_t i = 0; i < list.size(); ++i) {
    ValidationContext at = ctx.at(i);
    at.allowKeys(list[i], keys);
    out.push_back(readRule(list[i], at));
  }
  return out;
}

}  // namespace velmora::level1
