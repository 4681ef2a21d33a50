#include "levels/level1/spent_rules.h"

#include "levels/level1/level1_host.h"

namespace velmora {

using nlohmann::json;

SpentRules SpentRules::read(const json& list, const ValidationContext& ctx) {
  if (!list.is_array()) ctx.fail("must be a list of spent rules");
  SpentRules out;
  for (size_t i = 0; i < list.size(); ++i) {
    ValidationContext at = ctx.at(i);
    const json& o = list[i];
    at.allowKeys(o, {"taken", "consume", "latch"});
    SpentRule r;
    if (!o.contains("taken") || !o["taken"].is_number_integer() || o["taken"].get<int>() < 1) {
      at.fail("needs \"taken\": an item number");
    }
    r.taken = o["taken"].get<int>();
    if (!o.contains("consume") || !o["consume"].is_array() || o["consume"].empty()) {
      at.fail("needs \"consume\": a list of item numbers");
    }
    for (auto& n : o["consume"]) {
      if (!n.is_number_integer() || n.get<int>() < 1) at.at("consume").fail("must hold item numbers");
      r.consume.push_back(n.get<int>());
    }
    r.latch = o.value("latch", "extra" + std::to_string(r.taken));
    out.rules_.push_back(std::move(r));
  }
  return out;
}

void SpentRules::apply(DisplayObject& level) const {
  for (const SpentRule& r : rules_) {
    if (!level1::flag(&level, "temp" + std::to_string(r.taken)) || level1::flag(&level, r.latch)) continue;
    level1::setFlag(&level, r.latch);
    for (int item : r.consume) level1::consume(&level, item);
  }
}

std::vector<std::string> SpentRules::flags() const {
  std::vector<std::string> out;
  for (auto& r : rules_) out.push_back(r.latch), out.push_back("temp" + std::to_string(r.taken));
  return out;
}

}  // namespace velmora
