/*
 * Looks for broken rules in a running game by reading its live objects and its store file, and
 * puts the first fault found into words. The checks keep nothing between calls, so they can run in
 * any order. brokenInvariant chains them; the stage-listener check first gathers the addresses of
 * the whole display tree, then looks up listener owners in it. The listener counts stand outside
 * that chain, as a snapshot for a caller to compare.
 */
#include "invariants.h"

#include <fstream>
#include <set>
#include <sstream>

#include "framework/level_scene.h"
#include "page_invariants.h"
#include "platform/services/json_store.h"
#include "platform/stage.h"

namespace velmora::monkey {

namespace {

// Both addresses go in because a listener key holds a bare pointer: with multiple inheritance the
// DisplayObject part can lie at another address than the whole object, and an owner registered
// through either must be found.
void collectOwners(const DisplayObject& o, std::set<const void*>& out) {
  out.insert(&o);
  out.insert(dynamic_cast<const void*>(&o));
  for (auto& c : o.children()) collectOwners(*c, out);
}

std::string ownersBroken(const Stage& stage, EventType type, const char* what,
                         const std::set<const void*>& onStage) {
  // Owners are compared as addresses and not dereferenced, so a key can be looked up even after
  // its object is destroyed.
  for (const ListenerKey& k : stage.listenerKeys(type)) {
    if (!onStage.count(k.owner))
      return std::string("a stage ") + what + " listener of an object off the stage";
  }
  return {};
}

}  // namespace

std::string rootBroken(GameHost& h) {
  Mainclass& root = h.root();
  if (std::string why = test::rootPagesBroken(root); !why.empty()) return why;
  if (h.services().sound.playing() > 1) return "more than one music loop";
  return {};
}

std::string inventoryBroken(GameHost& h) {
  auto level = std::dynamic_pointer_cast<LevelScene>(h.root().currentLevel());
  if (!level || !level->inventory()) return {};
  const std::string& slotField = level->family().iconSlotField;
  std::set<int> held;
  // Zero stands for no empty slot so far, which works because slots count from 1.
  int firstEmpty = 0;
  for (int k = 1; k <= LevelScene::kSlots; ++k) {
    auto s = level->slot(k);
    if (!s) return "no slot " + std::to_string(k);
    double free = s->number("free");
    int item = static_cast<int>(s->number("objId"));
    if (free != 0 && free != 1) return "slot " + std::to_string(k) + " free " + std::to_string(free);
    // A `free` of 0 means empty and 1 means taken. With slot 1 at 0 and slot 2 at 1 holding item
    // 5, firstEmpty becomes 1 and the next pass reports slot 2 as taken after empty slot 1.
    if (free == 0) {
      if (item != 0) return "empty slot " + std::to_string(k) + " holds item " + std::to_string(item);
      if (!firstEmpty) firstEmpty = k;
      continue;
    }
    std::string at = "slot " + std::to_string(k) + " (item " + std::to_string(item) + ")";
    if (firstEmpty) return at + " taken after empty slot " + std::to_string(firstEmpty);
    if (item <= 0) return at + " taken without an item";
    if (!held.insert(item).second) return at + ": the item is in two slots";
    auto icon = level->icon(item);
    if (!icon) return at + ": no icon";
    if (icon->number(slotField) != k)
      return at + ": its icon's " + slotField + " is " + std::to_string(icon->number(slotField));
  }
  return {};
}

std::string zoomBroken(GameHost& h) {
  auto level = std::dynamic_pointer_cast<LevelScene>(h.root().currentLevel());
  const ZoomRoomSpec* room = level ? level->spec().zoom.room(level->currentLabel()) : nullptr;
  auto back = room ? level->child(room->back) : nullptr;
  if (!back || !back->visible()) return {};
  for (int k = 1; k <= room->hotspots(); ++k) {
    auto spot = level->child(level->family().hotspot + std::to_string(k));
    if (spot && spot->visible())
      return "hotspot " + std::to_string(k) + " shown beside the zoom's back button";
  }
  return {};
}

std::string storeBroken(GameHost& h) {
  std::ifstream in(h.dataDir() / "Velmora.json", std::ios::binary);
  if (!in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string why;
  if (!parseStore(bytes.str(), &why)) return "store unreadable: " + why;
  return {};
}

std::string stageListenersBroken(GameHost& h) {
  Stage& stage = h.rt().stage();
  if (stage.listenerCount(EventType::EnterFrame) > 1) return "per-frame listeners left on the stage";
  // With neither listener registered there is no owner to look up, so the tree walk is skipped.
  if (!stage.hasListeners(EventType::MouseMove) && !stage.hasListeners(EventType::MouseUp)) return {};
  std::set<const void*> onStage;
  collectOwners(stage, onStage);
  std::string why = ownersBroken(stage, EventType::MouseMove, "move", onStage);
  return why.empty() ? ownersBroken(stage, EventType::MouseUp, "release", onStage) : why;
}

StageListenerCounts stageListenerCounts(GameHost& h) {
  Stage& s = h.rt().stage();
  // Filled by position, so the order must follow the fields of StageListenerCounts; they share one
  // type, and a swapped pair would still compile.
  return {s.listenerCount(EventType::MouseMove), s.listenerCount(EventType::MouseUp),
          s.listenerCount(EventType::KeyDown),   s.listenerCount(EventType::EnterFrame),
          s.listenerCount(EventType::Activate),  s.listenerCount(EventType::Deactivate)};
}

std::string describe(const StageListenerCounts& c) {
  std::ostringstream o;
  o << "move " << c.move << ", release " << c.release << ", key " << c.key << ", frame " << c.frame
    << ", activate " << c.activate << ", deactivate " << c.deactivate;
  return o.str();
}

std::string brokenInvariant(GameHost& h) {
  for (auto check : {rootBroken, inventoryBroken, zoomBroken, storeBroken, stageListenersBroken}) {
    std::string why = check(h);
    if (!why.empty()) return why;
  }
  return {};
}

}  // namespace velmora::monkey
