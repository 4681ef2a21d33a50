#pragma once
// Level 1's spent rules: taking an item out of a container's close-up panel consumes the
// container at once, before the new item is stored. Each rule fires once, under its latch, in
// table order. Content (in the "level1Rules" symbol): "spent": [{"taken": 21, "consume": [19, 20],
// "latch": "extra21"}, ...].
//
// The rule that is easy to break: the rules run before the new item is stored, so the new item
// lands after the items still held even when its container freed an earlier slot.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "platform/display_object.h"

namespace velmora {

struct SpentRule {
  int taken = 0;
  std::vector<int> consume;
  std::string latch;
};

class SpentRules {
 public:
  static SpentRules read(const nlohmann::json& list, const ValidationContext& ctx);
  // Every rule whose item is taken ("temp" plus its number) and whose latch is clear: the latch
  // is set and its items are consumed through the level, each with its own compaction.
  void apply(DisplayObject& level) const;
  const std::vector<SpentRule>& rules() const { return rules_; }
  std::vector<std::string> flags() const;

 private:
  std::vector<SpentRule> rules_;
};

}  // namespace velmora
