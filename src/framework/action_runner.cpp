/*
 * Carries out compiled actions against an Exec, which holds the acting clip, its level, an item
 * number and an owner. runActions hands each entry to runAction, which tests the action's
 * condition and then switches on its op to drive the clip, the level, the scheduler, the tweener
 * or the shell. Work that happens later (a delay, a tween's end, a tap) holds the clip weakly and
 * goes through laterExec when it fires. Where a target, level, runtime or shell that an op needs
 * is missing, the op does nothing and the list goes on.
 */
#include "framework/action_runner.h"

#include "framework/level_scene.h"
#include "framework/names.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "shell/shell_services.h"

namespace velmora {

using Op = Action::Op;

namespace {

// An Exec for a later moment: the clip itself, its level now, the same item.
Exec laterExec(const std::weak_ptr<DisplayObject>& weakSelf, int item,
               const std::shared_ptr<const void>& owner) {
  Exec e;
  // A clip that is gone gives a null self and a null level; callers test self before they run the
  // list.
  auto self = weakSelf.lock();
  e.self = asClip(self.get());
  e.level = self ? levelFor(*self) : nullptr;
  e.item = item;
  e.owner = owner;
  return e;
}

// `list` run later as the clip `e.self` of that moment, with the same item in hand.
std::function<void()> runLater(const ActionList& list, const Exec& e) {
  std::weak_ptr<DisplayObject> self = e.self ? e.self->weak_from_this() : std::weak_ptr<DisplayObject>();
  // The closure holds a bare pointer to the list, so the list must still exist when it fires. The
  // owner captured beside it is a shared reference that lasts as long as the closure, and
  // laterExec passes it on to lists nested deeper.
  const ActionList* then = &list;
  return [self, then, item = e.item, owner = e.owner] {
    Exec now = laterExec(self, item, owner);
    if (now.self) runActions(*then, now);
  };
}

// A frame number wins over a label. Play with frame 0 and the label "open" calls
// gotoAndPlay("open"); Play with neither just resumes from where the clip stands.
void sendToFrame(const Action& a, const Exec& e) {
  auto* clip = asClip(a.hasTarget ? resolve(a.target, e) : e.self);
  if (!clip) return;
  if (a.op == Op::Goto) {
    a.frame ? clip->gotoAndStop(a.frame) : clip->gotoAndStop(a.label);
  } else if (a.frame || !a.label.empty()) {
    a.frame ? clip->gotoAndPlay(a.frame) : clip->gotoAndPlay(a.label);
  } else {
    clip->play();
  }
}

void wire(const Action& a, const Exec& e) {
  DisplayObject* t = a.hasTarget ? resolve(a.target, e) : e.self;
  if (!t) return;
  LevelScene* level = e.level;
  using H = Action::Handler;
  // Only a tap list can be wired without a level, because the other handlers are methods of the
  // level itself. Without one, and with no event of its own, the tap list answers MouseDown.
  if (a.handler != H::Tap && !level) return;
  if (a.cursor) t->setHandCursor(true);
  // Close buttons always answer a click; every other control its own event or the level's.
  EventType tap = a.event ? *a.event : level ? level->tapEvent() : EventType::MouseDown;
  switch (a.handler) {
    case H::Pickup:
      t->on(tap, level, &LevelScene::addfun);
      break;
    case H::Piece:
      t->on(tap, level, &LevelScene::piecefun);
      break;
    case H::Use:
      t->on(tap, level, &LevelScene::hitfunction);
      break;
    case H::Hotspot:
      t->on(tap, level, &LevelScene::hitfun);
      break;
    case H::Jump:
      t->on(tap, level, &LevelScene::hitafun);
      break;
    case H::Back:
      t->on(tap, level, &LevelScene::backfun);
      break;
    case H::Close:
      t->on(EventType::Click, level, &LevelScene::closefun);
      break;
    case H::Tap: {
      // One registration per (control, action): wiring again at the next entry adds nothing.
      std::weak_ptr<DisplayObject> self = e.self ? e.self->weak_from_this() : std::weak_ptr<DisplayObject>();
      // The address of the Action is part of the key, so two tap actions on one control keep
      // separate listeners. The key matches at the next wiring only if the compiled action is
      // still at the same address.
      ListenerKey key{e.self, "tap:" + std::to_string(reinterpret_cast<uintptr_t>(&a))};
      const ActionList* then = &a.then;
      int item = e.item;
      auto owner = e.owner;
      t->addListener(tap, std::move(key), [self, then, item, owner](Event& ev) {
        Exec now = laterExec(self, item, owner);
        if (!now.self) return;
        // This is the only place that fills in tapped. laterExec does not carry it, so a delayed
        // list started from a tap no longer has the tapped control.
        now.tapped = ev.currentTarget;
        runActions(*then, now);
      });
      break;
    }
  }
}

// Clears the interval whose id the field holds, when a clip of this level owns it: a wrong id
// in the field never stops the shell's clocks or another level's timers.
void stopLevelInterval(Runtime& rt, LevelScene& level, const std::string& field) {
  double id = level.number(field);
  // Written as a negated range so that NaN is refused too, along with 0 and negative values; what
  // passes fits in an int, which keeps the cast defined.
  if (!(id >= 1 && id < 2147483647.0)) return;
  int interval = static_cast<int>(id);
  // Climbs from the clip that owns the interval to the stage. The interval is cleared only if this
  // level is met on the way; an id without an owner ends the loop at once.
  for (const DisplayObject* o = rt.scheduler().intervalOwner(interval); o; o = o->parent()) {
    if (o == &level) return rt.scheduler().clearInterval(interval);
  }
}

bool takenFlag(const Exec& e, const Target& pickup) {
  if (!e.level) return false;
  const LevelFamilyNames& f = e.level->family();
  // The number after the pickup prefix picks the flag: 3 reads the family's takenFlag name
  // followed by "3". Zero or less counts as not taken.
  int k = numberAfter(lastLink(pickup.path), f.pickup.size());
  return k > 0 && e.level->flag(f.takenFlag + std::to_string(k));
}

// Every test that holds runs its actions at once, in order: a prop sent to two frames in a row
// runs both frames' scripts, and the last send leaves it where it shows.
void restore(const Action& a, const Exec& e) {
  for (const Action::Test& t : a.tests) {
    if (!t.when.holds(e)) continue;
    if (!t.once.empty()) {
      // A once test needs a level to remember it, so without one it is skipped. The flag goes up
      // before the actions run, so a restore started by them already finds this test done.
      if (!e.level || e.level->flag(t.once)) continue;
      e.level->setFlag(t.once, true);
    }
    runActions(t.then, e);
  }
}

}  // namespace

void runActions(const ActionList& list, const Exec& e) {
  for (const Action& a : list) runAction(a, e);
}

void runAction(const Action& a, const Exec& e) {
  // Tested now, even for After and Tween: their condition decides whether to start, while the
  // conditions inside their nested list are read when that list runs.
  if (!a.when.holds(e)) return;
  LevelScene* level = e.level;
  // The shell as of this action; looked up only by the actions that use it.
  auto shell = [&e] { return e.self ? shellOf(*e.self) : nullptr; };
  switch (a.op) {
    case Op::Stop:
      if (auto* c = asClip(a.hasTarget ? resolve(a.target, e) : e.self)) c->stop();
      break;
    case Op::Play:
    case Op::Goto:
      sendToFrame(a, e);
      break;
    case Op::Show:
    case Op::Hide:
      if (auto* o = resolve(a.target, e)) o->setVisible(a.op == Op::Show);
      break;
    case Op::Set:
      if (!level) break;
      // The text "field" selects a number; any other text sets the flag of that name to true.
      a.text == "field" ? level->setNumber(a.name, a.amount) : level->setFlag(a.name, true);
      break;
    case Op::Clear:
      if (level) level->setFlag(a.name, false);
      break;
    case Op::Add:
      if (level) level->setNumber(a.name, level->number(a.name) + a.amount);
      break;
    case Op::Text:
      if (auto* t = dynamic_cast<TextField*>(resolve(a.target, e))) {
        // An empty name writes the fixed text. Otherwise the level's number is shown, or 0 when
        // there is no level.
        t->setText(a.name.empty() ? a.text : toText(Value(level ? level->number(a.name) : 0.0)));
      }
      break;
    case Op::Wire:
      wire(a, e);
      break;
    case Op::Offer:
    case Op::HideTaken:
      // Both ops hide pickups already taken, and neither makes one visible again. Offer wires
      // every pickup it finds before that test, so a taken one gets its listener as well.
      for (const Target& p : a.targets) {
        DisplayObject* o = resolve(p, e);
        if (!o) continue;
        if (a.op == Op::Offer && level) {
          o->setHandCursor(true);
          o->on(level->tapEvent(), level, &LevelScene::addfun);
        }
        if (takenFlag(e, p)) o->setVisible(false);
      }
      break;
    case Op::Room:
      if (level) level->roomScript();
      break;
    case Op::View:
      if (level) level->viewScript(a.label);
      break;
    case Op::Restore:
      restore(a, e);
      break;
    case Op::Jump:
      if (level) level->jump(a.label);
      break;
    case Op::Hook:
      if (level && e.self) level->runHook(a.name, *e.self);
      break;
    case Op::Consume:
      // The action's own item wins, and 0 means the item in hand: with a.item 0 and e.item 4, item
      // 4 is consumed. The other item ops choose the same way.
      if (level) level->consume(a.item ? a.item : e.item);
      break;
    case Op::ConsumeOnce:
      if (level && !level->flag(a.name)) {
        // Raised before consume is called, so a second run is skipped even if it is reached from
        // inside that call.
        level->setFlag(a.name, true);
        level->consume(a.item ? a.item : e.item);
      }
      break;
    case Op::Retain:
      if (level) level->retain(a.item ? a.item : e.item);
      break;
    case Op::ShowIcon:
      if (level) level->showIcon(a.item ? a.item : e.item);
      break;
    case Op::Unstack:
      if (level) level->unstack(a.item ? a.item : e.item);
      break;
    case Op::FreeFun:
      if (level) level->freefun(a.number);
      break;
    case Op::Interstitial:
      if (ShellServices* sh = shell()) sh->interAdFun();
      break;
    case Op::After: {
      Runtime* rt = e.self ? e.self->runtime() : nullptr;
      if (!rt) break;  // nothing schedules from a clip that is not on the stage
      // If the clip has gone when the delay ends, the list is dropped without running.
      rt->scheduler().delay(a.ms, runLater(a.then, e));
      break;
    }
    case Op::Tween: {
      Runtime* rt = e.self ? e.self->runtime() : nullptr;
      DisplayObject* t = a.hasTarget ? resolve(a.target, e) : e.self;
      if (!rt || !t) break;
      // Here amount is the duration in seconds, unlike the ms of After. The follow-up list runs as
      // the acting clip, not as the tweened target, and an empty list passes an empty callback.
      rt->tweens().tween(t->shared_from_this(), a.tweens, a.amount, Ease::QuadOut,
                         a.then.empty() ? Tweener::Done() : runLater(a.then, e));
      break;
    }
    case Op::Push:
      if (level) level->push(a.name, a.amount);
      break;
    case Op::OpenLink:
      if (ShellServices* sh = shell()) sh->openLink(a.name);
      break;
    case Op::StopInterval:
      if (Runtime* rt = e.self ? e.self->runtime() : nullptr; rt && level)
        stopLevelInterval(*rt, *level, a.name);
      break;
    case Op::ClosePanel:
      if (level) level->closePanel(a.name);
      break;
    case Op::Page: {
      ShellServices* sh = shell();
      if (!sh || !level) break;
      // The clock is stopped first, so the level's spec is read before the page changes.
      sh->stopClock(level->spec().clock);
      sh->gotoPage(a.label);
      break;
    }
    case Op::Score:
      // The shell is looked up only when there is a level, since the score call needs the level's
      // number.
      if (ShellServices* sh = level ? shell() : nullptr) sh->scoreFunc(level->spec().number);
      break;
    case Op::Inc:
      if (ShellServices* sh = shell()) sh->incFunc();
      break;
    case Op::EndLevel:
      if (level) level->tweeningFunc();
      break;
    case Op::ClearGlow:
      if (level) level->clearGlow();
      break;
    case Op::ZoomOut:
      if (level) level->zoomOut();
      break;
  }
}

}  // namespace velmora
