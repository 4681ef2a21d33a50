/*
 * Ties each key of a level's "names" block to the string member it sets, as a pointer to member,
 * so that one table serves every LevelFamilyNames object.
 */
#include "framework/level_family_names.h"

namespace velmora {

const std::vector<FamilyKey>& familyKeys() {
  using F = LevelFamilyNames;
  static const std::vector<FamilyKey> keys = {
      {"icon", &F::icon, false},
      {"iconSlot", &F::iconSlotField, false},
      {"pickup", &F::pickup, false},
      {"taken", &F::takenFlag, false},
      {"slot", &F::slot, false},
      {"hotspot", &F::hotspot, false},
      {"useTarget", &F::useTarget, false},
      {"nextArrow", &F::nextArrow, true},
      {"prevArrow", &F::prevArrow, true},
      {"nextHit", &F::nextHit, true},
      {"prevHit", &F::prevHit, true},
      {"back", &F::backButton, true},
      {"panelBlocker", &F::panelBlocker, true},
      {"blocker", &F::blocker, true},
  };
  return keys;
}

const std::string* LevelFamilyNames::part(std::string_view key) const {
  for (const FamilyKey& k : familyKeys()) {
    // The result points into this object: "back" gives the address of its backButton, good only as
    // long as the object lives.
    if (k.single && k.key == key) return &(this->*k.name);
  }
  return nullptr;
}

}  // namespace velmora
