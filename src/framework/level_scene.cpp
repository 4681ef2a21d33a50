/*
 * Runs one level from its LevelSpec: frame scripts pass their action lists to runAsLevel, while
 * the room and view functions wire the controls and move between frames. The constructor copies
 * the starting flags, fields and lists into the scene, where actions change them by name. Entering
 * a room or view pushes the label its exit button will pop. The first startGame must run before
 * the bar is paged, since it records where the slots belong and empties them. Slots and icons are
 * looked up through the cache in members().
 */
#include "framework/level_scene.h"

#include "framework/action_runner.h"
#include "framework/names.h"
#include "platform/runtime.h"
#include "shell/shell_services.h"

namespace velmora {

LevelScene* levelFor(DisplayObject& o) {
  if (auto* self = dynamic_cast<LevelScene*>(&o)) return self;
  return shownLevel(o);
}

LevelScene* shownLevel(const DisplayObject& o) {
  ShellServices* shell = shellOf(o);
  if (!shell) return nullptr;
  DisplayObject::Ptr bg = shell->bgClip();
  // bgClip changes once per level entry: its cast is kept while no level scene is made or
  // destroyed (see lifetime_epoch.h).
  thread_local struct {
    const DisplayObject* raw;
    uint64_t epoch;
    LevelScene* level;
  } last{};
  const uint64_t epoch = LifetimeEpoch<LevelScene>::current();
  // The pointer alone is not enough: a new object can get the address of a destroyed level and
  // would then inherit the old cast.
  if (bg.get() != last.raw || epoch != last.epoch)
    last = {bg.get(), epoch, dynamic_cast<LevelScene*>(bg.get())};
  return last.level;
}

LevelScene::LevelScene(SymbolPtr symbol, LevelSpecPtr spec, std::shared_ptr<const LevelHooks> hooks)
    : Clip(std::move(symbol)), spec_(std::move(spec)), hooks_(std::move(hooks)) {
  // The keys are views of the strings in the spec's maps, so they hold only while spec_ keeps that
  // spec alive.
  for (auto& [name, i] : spec_->names.flags) flagIndex_.emplace(name, i);
  for (auto& [name, i] : spec_->names.fields) fieldIndex_.emplace(name, i);
  // Sized by flagNames but indexed by the numbers in names.flags: the two must agree, or a flag
  // access runs past the end. The same goes for fieldStart and names.fields.
  flags_.assign(spec_->names.flagNames.size(), 0);
  fields_ = spec_->names.fieldStart;
  lists_ = spec_->lists;
  // The lambda keeps the frame number and runScript looks the list up again, so no reference to
  // the loop's variables is held.
  for (auto& [frame, list] : spec_->scripts) addFrameScript(frame, [this, f = frame] { runScript(f); });
}

ShellServices* LevelScene::shell() const { return shellOf(*this); }

void LevelScene::runScript(int frame) {
  auto it = spec_->scripts.find(frame);
  if (it != spec_->scripts.end()) runAsLevel(it->second, 0);
}

void LevelScene::runAsLevel(const ActionList& list, int item, DisplayObject* self, DisplayObject* tapped) {
  Exec e;
  // A self that is not a Clip falls back to the level, so actions find a non-null self in either
  // case.
  e.self = self ? dynamic_cast<Clip*>(self) : this;
  if (!e.self) e.self = this;
  e.level = this;
  e.item = item;
  e.tapped = tapped;
  e.owner = spec_;
  runActions(list, e);
}

// --- state ------------------------------------------------------------------------------------

int LevelScene::flagIndex(std::string_view name) const {
  auto it = flagIndex_.find(name);
  return it == flagIndex_.end() ? -1 : it->second;
}

int LevelScene::fieldIndex(std::string_view name) const {
  auto it = fieldIndex_.find(name);
  return it == fieldIndex_.end() ? -1 : it->second;
}

// An undeclared name reads as false, and setFlag ignores it, so a misspelled flag in code shows up
// as a condition that stays false rather than as an error.
bool LevelScene::flag(std::string_view name) const {
  int i = flagIndex(name);
  return i >= 0 && flags_[static_cast<size_t>(i)];
}

void LevelScene::setFlag(std::string_view name, bool on) {
  int i = flagIndex(name);
  if (i >= 0) flags_[static_cast<size_t>(i)] = on;
}

void LevelScene::setNumber(std::string_view name, double v) {
  int i = fieldIndex(name);
  if (i >= 0) fields_[static_cast<size_t>(i)] = v;
}

// Declared flags come first, then declared fields, then the engine's own names: a level that
// declares a flag called "fix" reads that flag here, not fix_. The stacks are given as text joined
// by commas, so {"a", "b"} reads as "a,b" and an empty stack as "".
std::optional<Value> LevelScene::field(std::string_view name) const {
  if (int i = flagIndex(name); i >= 0) return Value(static_cast<bool>(flags_[static_cast<size_t>(i)]));
  if (int i = fieldIndex(name); i >= 0) return Value(fields_[static_cast<size_t>(i)]);
  auto num = [](double v) { return std::optional<Value>(Value(v)); };
  if (name == "gameStart") return Value(gameStart_);
  if (name == "panelvar1") return Value(panelvar1_);
  if (name == "fix") return Value(fix_);
  if (name == "str1") return num(str1_);
  if (name == "space") return num(space_);
  if (name == "scount1") return num(scount1_);
  if (name == "scount2") return num(scount2_);
  if (name == "scount3") return num(scount3_);
  if (name == "sx") return num(sx_);
  if (name == "sy") return num(sy_);
  if (auto z = zoomField(name)) return z;
  if (name.substr(0, 5) == "inVar") {
    int k = numberAfter(name, 5);
    // Index 0 of inVar_ is unused: "inVar3" reads inVar_[3], while "inVar0" and "inVar6" go on to
    // Clip::field.
    if (k >= 1 && k <= 5) return Value(inVar_[k]);
  }
  if (name == "dummy") return Value(dummy_ ? dummy_->name() : std::string());
  if (name == "backArray") {
    std::string joined;
    for (auto& l : backArray_) joined += (joined.empty() ? "" : ",") + l;
    return Value(joined);
  }
  if (auto l = lists_.find(name); l != lists_.end()) {
    std::string joined;
    for (double v : l->second) joined += (joined.empty() ? "" : ",") + toText(Value(v));
    return Value(joined);
  }
  if (name == "backCount") return num(static_cast<double>(backArray_.size()));
  if (name == "nextCount") return num(static_cast<double>(nextArray_.size()));
  if (name == "nextTop") return Value(nextArray_.empty() ? std::string() : nextArray_.back());
  return Clip::field(name);
}

// Only declared names are written here. Engine state that field() can read, such as "scount1", is
// not matched and goes to Clip::setField, which leaves scount1_ alone. A flag keeps only whether
// the number is non-zero, so 2 is stored as true.
bool LevelScene::setField(std::string_view name, const Value& value) {
  if (int i = flagIndex(name); i >= 0) {
    flags_[static_cast<size_t>(i)] = toNumber(value) != 0;
    return true;
  }
  if (int i = fieldIndex(name); i >= 0) {
    fields_[static_cast<size_t>(i)] = toNumber(value);
    return true;
  }
  return Clip::setField(name, value);
}

const LevelScene::Members& LevelScene::members() const {
  Members& m = members_;
  // The order of the tests matters: the raw inventory pointer is followed only after the level's
  // own stamp has matched, because a changed child list may mean that the inventory is gone. The
  // empty slots vector marks the first call.
  bool kept = !m.slots.empty() && m.levelStamp == childNamesStamp() &&
              (!m.inventory || m.inventoryStamp == m.inventory->childNamesStamp());
  if (kept) return m;
  auto inv = child("inventory");
  auto raw = [](const std::vector<DisplayObject::Ptr>& found) {
    std::vector<DisplayObject*> out;
    out.reserve(found.size());
    for (auto& o : found) out.push_back(o.get());
    return out;
  };
  m.levelStamp = childNamesStamp();
  m.inventory = inv.get();
  m.inventoryStamp = inv ? inv->childNamesStamp() : 0;
  m.slots = raw(membersOf(inv.get(), family().slot, kSlots));
  // Sized for the larger count because clearGlow indexes icons up to spec_->glow without a bounds
  // check. With 12 items and a glow of 15, icons 13 to 15 need entries too.
  m.icons = raw(membersOf(inv.get(), family().icon, std::max(spec_->items, spec_->glow)));
  return m;
}

DisplayObject::Ptr LevelScene::inventory() const { return held(members().inventory); }

DisplayObject::Ptr LevelScene::icon(int item) const {
  const Members& m = members();
  if (item > 0 && static_cast<size_t>(item) < m.icons.size()) return held(m.icons[static_cast<size_t>(item)]);
  // Numbers beyond the table are still looked up by name.
  return m.inventory && item > 0 ? m.inventory->child(family().icon + std::to_string(item)) : nullptr;
}

DisplayObject::Ptr LevelScene::slot(int k) const {
  return k >= 1 && k <= kSlots ? held(members().slots[static_cast<size_t>(k)]) : nullptr;
}

LevelScene::Slots LevelScene::slots() const { return members().slots; }

// --- navigation -------------------------------------------------------------------------------

void LevelScene::startLater() {
  Runtime* rt = runtime();
  if (!rt) return;
  // The weak pointer lets the scene be destroyed before the delayed call, which then does nothing.
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  rt->scheduler().delay(0, [weak] {
    if (auto self = std::static_pointer_cast<LevelScene>(weak.lock())) self->startGame();
  });
}

// Takes one of three ways: a zoom room has its own script; a frame not listed in rooms is a single
// room, with numbered hotspots that follow zoomarr from index 1; a listed room uses its own arrow
// and named hotspots.
void LevelScene::roomScript() {
  stop();
  if (const ZoomRoomSpec* z = zoomRoom()) return zoomRoomScript(*z);
  EventType tap = tapEvent();
  auto room = spec_->rooms.find(currentLabel());
  if (room == spec_->rooms.end()) {
    startLater();
    if (auto b = child(family().nextArrow)) b->on(tap, this, &LevelScene::movenextInv);
    if (auto b = child(family().prevArrow)) b->on(tap, this, &LevelScene::moveprevInv);
    for (size_t k = 1; k < spec_->zoomarr.size(); ++k) {
      if (auto h = child(family().hotspot + std::to_string(k))) {
        h->setHandCursor(true);
        h->on(tap, this, &LevelScene::hitfun);
      }
    }
    return;
  }
  // Several rooms: the arrow leads to the other room, the hotspots to their fixed views.
  const RoomSpec& r = room->second;
  btnAppearance(room->first);
  // nextFunc takes the top entry, so this visit's label is used even if an earlier visit ended
  // through a hotspot and left its own below.
  nextArray_.push_back(r.other);
  if (auto b = child(r.arrow)) b->on(tap, this, &LevelScene::nextFunc);
  // Only the start room wires the inventory arrows and starts the game; startDirect decides
  // whether that happens within this call or through the scheduler.
  if (r.start) {
    if (auto b = child(family().prevArrow)) b->on(tap, this, &LevelScene::moveprevInv);
    if (auto b = child(family().nextArrow)) b->on(tap, this, &LevelScene::movenextInv);
    spec_->startDirect ? startGame() : startLater();
  }
  dummy_ = nullptr;
  for (const std::string& name : r.hotspots) {
    if (auto h = child(name)) {
      h->setHandCursor(true);
      h->on(tap, this, &LevelScene::hitafun);
    }
  }
}

void LevelScene::viewScript(const std::string& backLabel) {
  if (!spec_->rooms.empty()) btnAppearance(currentLabel());
  backArray_.push_back(backLabel);
  if (auto b = child(family().backButton)) b->on(tapEvent(), this, &LevelScene::backfun);
}

// A label that is no room hides every room arrow and shows the back button; a room's label shows
// that room's arrow alone and hides the back button.
void LevelScene::btnAppearance(std::string_view label) {
  bool inRoom = spec_->rooms.count(label) > 0;
  for (auto& [room, r] : spec_->rooms) {
    if (auto b = child(r.arrow)) b->setVisible(room == label);
  }
  if (auto b = child(family().backButton)) b->setVisible(!inRoom);
}

void LevelScene::nextFunc(Event&) {
  if (nextArray_.empty()) return;
  // The label is moved out and its entry popped before the jump, because the script of the frame
  // jumped to may push onto the same stack.
  std::string label = std::move(nextArray_.back());
  nextArray_.pop_back();
  jump(label);
}

// Runs on each entry to the starting room, in two parts. Everything above the gameStart_ return is
// repeated; everything below happens once per scene, so coming back to the room neither empties
// the bar nor drops the selection here.
void LevelScene::startGame() {
  runAsLevel(spec_->startBlocker, 0);
  ShellServices* sh = shell();
  if (sh && (spec_->ophideEveryStart || !gameStart_)) {
    if (auto o = root()->child("ophide")) o->setVisible(false);
  }
  if (!spec_->roomImage.empty()) {
    if (auto img = child(spec_->roomImage)) sx_ = img->scaleX(), sy_ = img->scaleY();
  }
  if (spec_->slotGlowEveryStart) {
    for (int k = 1; k <= kSlots; ++k) {
      if (auto s = slot(k)) s->setGlow(std::nullopt);
    }
  }
  if (gameStart_) return;
  clearGlow();
  if (sh) sh->startClock(spec_->clock);
  if (auto p = child(family().panelBlocker)) p->setVisible(false);
  dummy_ = nullptr;
  gameStart_ = true;
  for (int k = 1; k <= kSlots; ++k) {
    auto s = slot(k);
    if (!s) continue;
    // Home positions must be read before any paging. On page 1 slots 1 to 5 are parked and slot 6
    // stands at home 1, so reading them then would lose the layout.
    xpos_[k] = s->x();
    ypos_[k] = s->y();
    s->setField("free", 0.0);
    s->setField("objId", 0.0);
  }
  for (int k = 1; k <= spec_->items; ++k) {
    if (auto i = icon(k)) {
      i->setHandCursor(true);
      i->on(tapEvent(), this, &LevelScene::selectfn);
    }
  }
}

void LevelScene::jump(std::string_view label) { gotoAndStop(label); }

void LevelScene::hitfun(Event& e) {
  // A negative number becomes a huge size_t and fails the upper bound, so one range test covers
  // it; index 0 of zoomarr is never a target.
  size_t k = static_cast<size_t>(numberAfter(e.currentTarget->name(), family().hotspot.size()));
  if (k >= 1 && k < spec_->zoomarr.size()) jump(spec_->zoomarr[k]);
}

void LevelScene::hitafun(Event& e) {
  // The hotspot's full instance name is the key, and one without an entry does nothing when
  // tapped.
  auto it = spec_->jumps.find(e.currentTarget->name());
  if (it != spec_->jumps.end()) jump(it->second);
}

void LevelScene::backfun(Event&) {
  if (backArray_.empty()) return;
  std::string label = std::move(backArray_.back());
  backArray_.pop_back();
  jump(label);
}

// --- end and hooks ------------------------------------------------------------------------------

void LevelScene::tweeningFunc() {
  if (ShellServices* sh = shell()) sh->gotoPage(spec_->endPage);
}

void LevelScene::runHook(std::string_view name, Clip& self) {
  // Neither a level without hooks nor an unknown hook name reports anything; the action simply has
  // no effect.
  if (!hooks_) return;
  auto it = hooks_->find(name);
  if (it != hooks_->end()) it->second(*this, self);
}

}  // namespace velmora
