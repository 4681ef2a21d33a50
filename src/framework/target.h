#pragma once
// Where an action or a test reaches: a dotted instance path from one of a few starting points.
//
//   "stop_mc"          a child of the clip that runs the script (its "self")
//   "level:stop_mc"    a child of the current level (the root's bgClip)
//   "root:ophide"      a child of the display root
//   "names:back"       the level's part of that "names" key (its back button, blocker, ...)
//   "icon" / "icon:5"  the icon of the item in hand (the rule's or panel's item) / of item 5
//   "target"           the control that was tapped (a use target)
//
// The rule that is easy to break: resolve at the moment of use and never keep the result; a
// child found before a frame change may be gone after it (design: never cache a child).
#include <memory>
#include <string>
#include <string_view>

#include "platform/display_object.h"

namespace velmora {

class Clip;
class LevelScene;

struct Target {
  enum class Scope { Self, Level, Root, Icon, Tapped, Named };
  Scope scope = Scope::Self;
  std::string path;  // empty: the starting point itself; Scope::Named: the "names" key
  int item = 0;      // Scope::Icon: 0 means the item in hand
};

// What a running script stands on. `level` is null when the clip is not on a level's stage.
struct Exec {
  Clip* self = nullptr;
  LevelScene* level = nullptr;
  int item = 0;
  DisplayObject* tapped = nullptr;
  std::shared_ptr<const void> owner;  // keeps the actions alive in handlers and delays
};

// Null and an empty message on success; on failure the message says what is wrong.
Target parseTarget(std::string_view text, std::string* error);
std::string describe(const Target& t);

DisplayObject* resolve(const Target& t, const Exec& e);

}  // namespace velmora
