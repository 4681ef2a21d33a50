/*
 * Decides which held containers are used up when an item is taken out of them. read turns each
 * table entry into a rule, and apply walks the rules against the level's flags, setting a rule's
 * latch before consuming its items.
 */
#include "levels/level1/spent_rules.h"

#include "levels/level1/level1_host.h"
#include "levels/level1/rule_table.h"

namespace velmora {

using nlohmann::json;

namespace {
SpentRule readSpentRule(const json& o, const ValidationContext& at) {
  SpentRule r;
  r.taken = level1::itemNumber(o, "taken", at);
  if (!o.contains("consume") || !o["consume"].is_array() || o["consume"].empty()) {
    at.fail("needs \"consume\": a list of item numbers");
  }
  for (auto& n : o["consume"]) {
    if (!level1::isItemNumber(n)) at.at("consume").fail("must hold item numbers");
    r.consume.push_back(n.get<int>());
  }
  // Without a latch in the entry, the name comes from the item: taken 21 gives extra21.
  r.latch = o.value("latch", "extra" + std::to_string(r.taken));
  return r;
}
}  // namespace

SpentRules SpentRules::read(const json& list, const ValidationContext& ctx) {
  SpentRules out;
  out.rules_ =
      level1::readRuleTable<SpentRule>(list, ctx, "spent", {"taken", "consume", "latch"}, readSpentRule);
  return out;
}

void SpentRules::apply(DisplayObject& level) const {
  for (const SpentRule& r : rules_) {
    // With temp21 set and extra21 clear, a rule consuming 19 and 20 raises extra21 and then
    // consumes both in that order; on later calls the latch skips it.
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
