#pragma once
// The family names under which a level's scene finds its parts, and the pointer event its
// controls answer. Levels 2 to 11 use the defaults; level 1 names every family differently and
// acts on click (press and release on the same control) everywhere. A level's data sets them:
// "names": {"icon": "object", "iconSlot": "refId", "pickup": "thing", "taken": "temp",
// "slot": "pos", "nextArrow": "nextInv", "prevArrow": "prevInv", "back": "bck_btn",
// "panelBlocker": "stopPanel"} and "pointer": "click" (or "press", the default).
//
// The rule that is easy to break: every place that composes a family member's name ("obj" plus
// the number) or wires a control must read it from here, or one level's names leak into another.
#include <string>

#include "platform/event.h"

namespace velmora {

struct LevelFamilyNames {
  std::string icon = "obj";             // inventory icon of item N
  std::string iconSlotField = "refid";  // the icon's field naming its slot
  std::string pickup = "object";        // pickup clip of item N in the scene
  std::string takenFlag = "n";          // flag set when item N is taken
  std::string slot = "pos";
  std::string nextArrow = "next_inv", prevArrow = "prev_inv";
  std::string backButton = "backbtn";
  std::string panelBlocker = "panel_stop";
  EventType tap = EventType::MouseDown;
};

}  // namespace velmora
