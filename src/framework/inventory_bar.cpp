// The inventory bar of a level: 30 slots in pages of five, compaction after every change, and
// the page arrows.
//
// The rule that is easy to break: the arrow tests run in every pass of the compaction in their
// fixed order, including the first test, which also fires on later pages (so the next arrow of
// page 1 stays off while page 0's flag is clear); a "simplified" test changes what players see.
#include "framework/level_scene.h"
#include "framework/names.h"
#include "platform/shape.h"

namespace velmora {

void LevelScene::setArrow(const Arrow& a, bool on, double offAlpha) {
  if (auto b = child(a.next ? family().nextArrow : family().prevArrow)) b->setAlpha(on ? 1.0 : offAlpha);
  if (auto h = child(a.next ? family().nextHit : family().prevHit)) h->setVisible(!on);
}

bool LevelScene::taken(int k) const {
  auto s = slot(k);
  return s && s->number("free") != 0;
}

bool LevelScene::taken(const Slots& s, int k) {
  auto& at = s[static_cast<size_t>(k)];
  return at && at->number("free") != 0;
}

void LevelScene::moveSlot(int k, double x, double y) {
  auto s = slot(k);
  if (!s) return;
  s->setX(x);
  s->setY(y);
  int held = static_cast<int>(s->number("objId"));
  if (held == 0) return;
  if (auto i = icon(held)) {
    i->setX(x);
    i->setY(y);
  }
}

void LevelScene::addfun(Event& e) {
  DisplayObject* pickup = e.currentTarget;
  pickup->setVisible(false);
  int k = numberAfter(pickup->name(), family().pickup.size());
  if (k >= 1 && k <= spec_->items) setFlag(family().takenFlag + std::to_string(k), true);
  runAsLevel(spec_->onTake, k);
  beforeStore(k);
  if (auto i = icon(k)) addstorage(*i, k);
  moveInv();
}

void LevelScene::piecefun(Event& e) {
  DisplayObject* piece = e.currentTarget;
  const StackSpec* s = spec_->stackForPiece(piece->name());
  if (!s) return;
  piece->setVisible(false);
  int n = numberAfter(piece->name(), s->prefix.size());
  double count = number(s->counter) + 1;
  setNumber(s->counter, count);
  setFlag(s->pieceFlag + std::to_string(n), true);
  if (count == static_cast<double>(s->pieces.size())) setFlag(s->complete, true);
  auto i = icon(s->item);
  if (!i) return;
  if (!s->text.empty()) {
    if (auto t = std::dynamic_pointer_cast<TextField>(i->child(s->text))) t->setText(toText(Value(count)));
  }
  // Later pieces find the icon already in its slot.
  if (count <= 1) addstorage(*i, s->item);
  moveInv();
}

void LevelScene::addstorage(DisplayObject& ic, int item) {
  space_ = getfreespace();
  // A full bar stores nothing: the icon stays out of sight and holds no slot.
  if (space_ > kSlots) return;
  ic.setField(family().iconSlotField, static_cast<double>(space_));
  ic.setField("id", static_cast<double>(item));
  placeobj(ic);
}

int LevelScene::getfreespace() {
  for (int k = 1; k <= kSlots; ++k) {
    auto s = slot(k);
    if (s && s->number("free") == 0) {
      s->setField("free", 1.0);
      return k;
    }
  }
  return kSlots + 1;
}

void LevelScene::placeobj(DisplayObject& ic) {
  int k = static_cast<int>(ic.number("id"));
  ic.setField("id", static_cast<double>(k));
  auto s = slot(static_cast<int>(ic.number(family().iconSlotField)));
  if (!s) return;
  s->setField("objId", static_cast<double>(k));
  ic.setX(s->x());
  ic.setY(s->y());
}

void LevelScene::arrowTests(const Taken& t, int p) {
  if (t[6] && !inVar_[1]) inVar_[1] = false, setArrow(kNext, false);
  if (t[6] && p == 0 && !inVar_[1]) inVar_[1] = true, setArrow(kNext, true);
  if (t[11] && p == 1 && !inVar_[2]) inVar_[2] = true, setArrow(kNext, true);
  if (t[16] && p == 2 && !inVar_[3]) inVar_[3] = true, setArrow(kNext, true);
  if (!t[6] && p == 0 && inVar_[1]) inVar_[1] = false, setArrow(kNext, false);
  if (!t[11] && p == 1 && inVar_[2]) inVar_[2] = false, setArrow(kNext, false);
  if (!t[16] && p == 2 && inVar_[3]) inVar_[3] = false, setArrow(kNext, false);
}

void LevelScene::moveInv() {
  // Only the fields of the objects an item moves between change what is taken: look the
  // slots up once and read again, after each move, the slots among those objects.
  const Slots s = slots();
  Taken t{};
  auto readTaken = [&](const DisplayObject* changed) {
    for (int k = 1; k <= kSlots; ++k) {
      if (!changed || s[static_cast<size_t>(k)] == changed) t[static_cast<size_t>(k)] = taken(s, k);
    }
  };
  readTaken(nullptr);
  for (int pass = 0; pass < kSlots; ++pass) {
    int h = 0;
    for (int k = 1; k <= kSlots && !h; ++k) {
      if (!t[static_cast<size_t>(k)]) h = k;
    }
    arrowTests(t, scount1_);
    // With every slot taken there is no gap to close and no slot 31 to look at.
    if (h == 0 || h >= kSlots) continue;
    auto& from = s[static_cast<size_t>(h + 1)];
    auto& to = s[static_cast<size_t>(h)];
    // t[h + 1] is from's "free" as it stands: every change to a slot's fields is read back.
    if (!from || !to || !t[static_cast<size_t>(h + 1)] || from->number("objId") == 0) continue;
    int held = static_cast<int>(from->number("objId"));
    to->setField("free", 1.0);
    to->setField("objId", static_cast<double>(held));
    auto i = icon(held);
    if (i) {
      i->setField(family().iconSlotField, static_cast<double>(h));
      i->setX(to->x());
      i->setY(to->y());
    }
    from->setField("free", 0.0);
    from->setField("objId", 0.0);
    t[static_cast<size_t>(h)] = taken(s, h);
    t[static_cast<size_t>(h + 1)] = taken(s, h + 1);
    if (i) readTaken(i.get());
  }
}

void LevelScene::checkout() {
  if (!taken(6) && !inVar_[1]) inVar_[1] = false, setArrow(kNext, false);
  if (taken(5)) inVar_[1] = true, setArrow(kNext, true);
  if (taken(11)) inVar_[2] = true, setArrow(kNext, true);
  if (taken(16)) inVar_[3] = true, setArrow(kNext, true);
  if (!taken(6) && inVar_[1]) inVar_[1] = false, setArrow(kNext, false);
  if (!taken(11) && inVar_[2]) inVar_[2] = false, setArrow(kNext, false);
  if (!taken(16) && inVar_[3]) inVar_[3] = false, setArrow(kNext, false);
}

void LevelScene::layoutFromHome(int firstSlot, int offset) {
  for (int k = kSlots; k >= 1; --k) {
    if (k < firstSlot) {
      moveSlot(k, kParkedX, kParkedY);
    } else if (k - offset >= 1) {
      moveSlot(k, xpos_[static_cast<size_t>(k - offset)], ypos_[static_cast<size_t>(k - offset)]);
    }
  }
}

void LevelScene::movenextInv(Event&) {
  if (scount1_ < 4) {
    ++scount1_;
    checkout();
  }
  switch (scount1_) {
    case 1:
      scount2_ = 5;
      setArrow(kPrev, true);
      setArrow(kNext, inVar_[2]);
      break;
    case 2:
      setArrow(kPrev, true);
      scount2_ = 10;
      setArrow(kNext, inVar_[3], kArrowOffFar);
      break;
    case 3:
      // No flag follows slot 21; the arrow comes on when that slot holds an item.
      setArrow(kPrev, true);
      scount2_ = 15;
      setArrow(kNext, taken(21), kArrowOffFar);
      break;
    default:
      scount2_ = 20;
      break;
  }
  layoutFromHome(scount2_ + 1, scount2_);
}

void LevelScene::moveprevInv(Event&) {
  checkout();
  switch (scount1_) {
    case 1:
      scount2_ = 1, scount3_ = 0;
      setArrow(kPrev, false);
      setArrow(kNext, inVar_[1]);
      break;
    case 2:
      scount2_ = 6, scount3_ = 5;
      setArrow(kPrev, true);
      setArrow(kNext, inVar_[2]);
      break;
    case 3:
      scount2_ = 11, scount3_ = 10;
      setArrow(kPrev, true);
      setArrow(kNext, inVar_[3]);
      break;
    case 4:
      scount2_ = 16, scount3_ = 15;
      break;
    default:
      break;
  }
  // Slots before scount2 stay where they are (parked by the page shown).
  for (int k = kSlots; k >= std::max(1, scount2_); --k) {
    int home = k - scount3_;
    if (home >= 1) moveSlot(k, xpos_[static_cast<size_t>(home)], ypos_[static_cast<size_t>(home)]);
  }
  if (scount1_ > 0) --scount1_;
}

}  // namespace velmora
