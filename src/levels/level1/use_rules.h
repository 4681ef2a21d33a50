#pragma once
// Level 1's use rules, chosen by the selected item and the label of the view on show (not by
// the tapped target, which is never consulted). A rule fires when its item is selected, its view
// shows (or it names none), every flag of "needs" is set and its own flag is still clear; it
// then sets its flag and runs its effects (actions of the framework's vocabulary). Content (in
// the "level1Rules" symbol): "use": [{"item": 2, "view": "zs2", "flag": "d1", "then": [...]}].
//
// The rule that is easy to break: no rule clears the selection, and a tap that matches no rule
// changes nothing, so the item stays selected and glowing.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "platform/display_object.h"

namespace velmora {

struct UseRule {
  int item = 0;
  std::string view;  // empty: any view
  std::vector<std::string> needs;
  std::string flag;
  nlohmann::json then = nlohmann::json::array();
};

class UseRules {
 public:
  static UseRules read(const nlohmann::json& list, const ValidationContext& ctx);
  // The first rule that fires for `item` on `level` now, or none.
  const UseRule* firing(int item, const DisplayObject& level) const;
  const std::vector<UseRule>& rules() const { return rules_; }

 private:
  std::vector<UseRule> rules_;
};

}  // namespace velmora
