#pragma once
// The family names under which a level's scene finds its parts, and the pointer event its
// controls answer. Levels 2 to 11 use the defaults; level 1 names every family differently and
// acts on click (press and release on the same control) everywhere. A level's data sets them:
// "names": {"icon": "object", "iconSlot": "refId", "pickup": "thing", "taken": "temp",
// "slot": "pos", "nextArrow": "nextInv", "prevArrow": "prevInv", "nextHit": "next_hit",
// "prevHit": "prev_hit", "hotspot": "hit", "useTarget": "hitobj", "back": "bck_btn",
// "panelBlocker": "stopPanel", "blocker": "stop_mc"} and "pointer": "click" (or "press", the
// default). Content reaches the single parts through targets such as "names:back".
//
// The rule that is easy to break: every place that composes a family member's name ("obj" plus
// the number) or wires a control must read it from here, or one level's names leak into another.
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"

namespace velmora {

struct LevelFamilyNames {
  std::string icon = "obj";             // inventory icon of item N
  std::string iconSlotField = "refid";  // the icon's field naming its slot
  std::string pickup = "object";        // pickup clip of item N in the scene
  std::string takenFlag = "n";          // flag set when item N is taken
  std::string slot = "pos";
  std::string nextArrow = "next_inv", prevArrow = "prev_inv";
  std::string nextHit = "next_hit", prevHit = "prev_hit";  // blockers over the arrows while off
  std::string hotspot = "hit";                             // room hotspot N
  std::string useTarget = "hitobj";                        // use target N
  std::string backButton = "backbtn";
  std::string panelBlocker = "panel_stop";
  std::string blocker = "stop_mc";  // shown by a rule's blocker and the level's end
  EventType tap = EventType::MouseDown;

  // The single part of a "names" key ("back", "blocker", ...), or null for a numbered family
  // or an unknown key.
  const std::string* part(std::string_view key) const;
};

// Each key of a level's "names" block and the name it sets; `single` for a part that is one
// child (the back button), not a numbered family (the icons).
struct FamilyKey {
  std::string_view key;
  std::string LevelFamilyNames::*name;
  bool single;
};
const std::vector<FamilyKey>& familyKeys();

}  // namespace velmora
