/*
 * Chooses what a selected item does, by item number, current view and flags. read checks and
 * stores the table; firing returns the first rule that fits and whose own flag is still clear, or
 * null. Table order is therefore priority: a special rule must stand before a general one for the
 * same item.
 */
#include "levels/level1/use_rules.h"

#include "framework/action_compiler.h"
#include "levels/level1/level1_host.h"
#include "levels/level1/rule_table.h"

namespace velmora {

using nlohmann::json;

namespace {
UseRule readUseRule(const json& o, const ValidationContext& at) {
  UseRule r;
  r.item = level1::itemNumber(o, "item", at);
  if (o.contains("view")) {
    if (!o["view"].is_string()) at.at("view").fail("must be a frame label");
    r.view = o["view"].get<std::string>();
  }
  if (o.contains("needs")) {
    if (!o["needs"].is_array()) at.at("needs").fail("must be a list of flags");
    for (auto& f : o["needs"]) {
      if (!f.is_string()) at.at("needs").fail("must hold flag names");
      r.needs.push_back(f.get<std::string>());
    }
  }
  if (!o.contains("flag") || !o["flag"].is_string()) at.fail("needs \"flag\": the flag the rule sets");
  r.flag = o["flag"].get<std::string>();
  if (o.contains("then")) {
    // Compiled only as a check and dropped; Level1Tables::read compiles the stored json again with
    // the level's names.
    compileActions(o["then"], CompileEnv{at.at("then")});
    r.then = o["then"];
  }
  return r;
}
}  // namespace

UseRules UseRules::read(const json& list, const ValidationContext& ctx) {
  UseRules out;
  out.rules_ = level1::readRuleTable<UseRule>(list, ctx, "use", {"item", "view", "needs", "flag", "then"},
                                              readUseRule);
  return out;
}

const UseRule* UseRules::firing(int item, const DisplayObject& level) const {
  std::string view = level1::viewOf(&level);
  for (const UseRule& r : rules_) {
    // A rule with no view fits every view. A rule whose own flag is set is passed over, so a later
    // rule for the same item gets its turn.
    if (r.item != item || (!r.view.empty() && r.view != view) || level1::flag(&level, r.flag)) continue;
    bool ready = true;
    for (auto& f : r.needs) ready = ready && level1::flag(&level, f);
    if (ready) return &r;
  }
  return nullptr;
}

}  // namespace velmora
