#pragma once
// The scene of level 1: the framework's level scene under level 1's names, plus what level 1
// does differently: taking a container's content spends the container (spent rules), and a used
// item is chosen by the view on show rather than by the tapped target, without dropping the
// selection afterwards (use rules). Both tables come from the "level1Rules" symbol.
//
// The rule that is easy to break: the spent rules run after the taken flag is set and before
// the new icon is stored, so the new item always lands after the items still held.
#include <memory>
#include <vector>

#include "framework/action.h"
#include "framework/level_scene.h"
#include "levels/level1/level1_host.h"
#include "levels/level1/spent_rules.h"
#include "levels/level1/use_rules.h"

namespace velmora {

class ContentSet;

struct Level1Tables {
  SpentRules spent;
  UseRules use;
  std::vector<ActionList> effects;  // one per use rule, in its order

  // Read from the rules symbol of the level's library, checked against the level's names.
  static std::shared_ptr<const Level1Tables> read(const ContentSet& content, const Symbol& level,
                                                  const LevelSpec& spec);
};

class Level1Scene : public LevelScene, public Level1Host {
 public:
  Level1Scene(SymbolPtr symbol, LevelSpecPtr spec, std::shared_ptr<const LevelHooks> hooks,
              std::shared_ptr<const Level1Tables> tables);

  // `hitObjFunc`: the first use rule that fires for the selected item on the view on show.
  void hitfunction(Event& e) override;
  void consumeItem(int item) override { consume(item); }
  void wirePickup(DisplayObject& pickup) override;
  // Adds `panelVar` (a panel is open) and `selected` (the selected item number, 0 for none).
  std::optional<Value> field(std::string_view name) const override;

 protected:
  void beforeStore(int item) override;

 private:
  std::shared_ptr<const Level1Tables> tables_;
};

}  // namespace velmora
