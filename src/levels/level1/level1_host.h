#pragma once
// What level 1's own clips ask of their level beyond its named flags: consuming an item and
// wiring a pickup to the level's pickup routine. Flags are read and written through the level's
// field()/setField(), like every level.
//
// The rule that is easy to break: find the level anew at each use (the shell's bgClip, or the
// parent for a panel); a clip that has left the stage has no shell and must then do nothing to
// the level.
#include <string_view>

#include "platform/display_object.h"

namespace velmora {

class Level1Host {
 public:
  // The slot named by the icon's `refId` is freed, icon "object" plus N hidden, the bar compacted.
  virtual void consumeItem(int item) = 0;
  // Hand cursor and a click listener running the level's `addToInventory`.
  virtual void wirePickup(DisplayObject& pickup) = 0;

 protected:
  ~Level1Host() = default;
};

namespace level1 {

bool flag(const DisplayObject* level, std::string_view name);
void setFlag(DisplayObject* level, std::string_view name, bool on = true);
// Consumes through the level's host operations; nothing when the level offers none.
void consume(DisplayObject* level, int item);
void wirePickup(DisplayObject* level, DisplayObject& pickup);
// Sends a clip to a frame and stops it there; nothing for null or a non-clip.
void sendTo(DisplayObject* o, int frame);
// The level's current frame label, empty when it is no clip.
std::string viewOf(const DisplayObject* level);

}  // namespace level1
}  // namespace velmora
