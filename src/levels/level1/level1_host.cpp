// Small helpers over the level that level 1's clips share.
#include "levels/level1/level1_host.h"

#include "platform/clip.h"

namespace velmora::level1 {

// A null level or a field that does not exist reads as a clear flag, so callers need no check of
// their own.
bool flag(const DisplayObject* level, std::string_view name) {
  if (!level) return false;
  auto v = level->field(name);
  return v && toNumber(*v) != 0;
}

void setFlag(DisplayObject* level, std::string_view name, bool on) {
  if (level) level->setField(name, Value(on));
}

void consume(DisplayObject* level, int item) {
  // A level that is null or not a Level1Host is skipped silently.
  if (auto* host = dynamic_cast<Level1Host*>(level)) host->consumeItem(item);
}

void wirePickup(DisplayObject* level, DisplayObject& pickup) {
  // The cursor is set even when no host is there to wire the pickup.
  pickup.setHandCursor(true);
  if (auto* host = dynamic_cast<Level1Host*>(level)) host->wirePickup(pickup);
}

void sendTo(DisplayObject* o, int frame) {
  if (auto* c = dynamic_cast<Clip*>(o)) c->gotoAndStop(frame);
}

std::string viewOf(const DisplayObject* level) {
  auto* c = dynamic_cast<const Clip*>(level);
  // Gives an empty string when the level is not a Clip.
  return c ? c->currentLabel() : std::string();
}

}  // namespace velmora::level1
