#include "monkey_player.h"

#include <vector>

#include "platform/stage.h"

namespace velmora::monkey {

namespace {

constexpr Rect kScreen{0, 0, Stage::kWidth, Stage::kHeight};

// Visible, pointer-enabled objects that answer the pointer or show the hand.
void collectControls(const DisplayObject::Ptr& o, std::vector<DisplayObject::Ptr>& out) {
  if (!o->visible() || !o->pointerEnabled()) return;
  bool control = o->handCursor() || o->kind() == DisplayObject::Kind::Button ||
                 o->hasListeners(EventType::MouseDown) || o->hasListeners(EventType::Click) ||
                 o->hasListeners(EventType::MouseUp);
  // Parked icons and panels waiting above or below the stage cannot be reached by a finger.
  if (control && o->kind() != DisplayObject::Kind::Stage && kScreen.contains(o->stageBounds().centre()))
    out.push_back(o);
  if (!o->childrenPointerEnabled()) return;
  for (auto& c : o->children()) collectControls(c, out);
}

std::string at(Point p) { return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")"; }

}  // namespace

Point MonkeyPlayer::randomPoint() {
  return {std::uniform_real_distribution<double>(-20, Stage::kWidth + 20)(rng_),
          std::uniform_real_distribution<double>(-20, Stage::kHeight + 20)(rng_)};
}

Point MonkeyPlayer::target() {
  std::vector<DisplayObject::Ptr> controls;
  collectControls(h_.rt().stage().shared_from_this(), controls);
  // The options panel's ways out would end most level visits early; its round trip covers them.
  if (auto panel = h_.root().child("optionsPanel"); panel && pick(10)) {
    std::erase_if(controls, [&](const DisplayObject::Ptr& c) { return panel->contains(c.get()); });
  }
  // Inside a level mostly the level's own controls: the shell's few would crowd them out less
  // than they end the visit.
  if (auto level = h_.root().currentLevel(); level && pick(4)) {
    std::vector<DisplayObject::Ptr> own;
    for (auto& c : controls) {
      if (level->contains(c.get())) own.push_back(c);
    }
    if (!own.empty()) controls.swap(own);
  }
  if (controls.empty() || pick(5) == 0) return randomPoint();
  auto& c = controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))];
  last_ += " " + c->name();
  return c->stageBounds().centre();
}

void MonkeyPlayer::step() {
  last_.clear();
  int kind = pick(100);
  if (kind < 50) return tap();
  if (kind < 60) return drag();
  if (kind < 66) {
    last_ = "back key";
    return h_.key(pick(10) == 0 ? Key::Other : Key::Back);
  }
  if (kind < 71) return optionsRoundTrip();
  if (kind < 79) return enterLevel();
  if (kind < 83) return activation();
  waitAWhile();
}

void MonkeyPlayer::tap() {
  last_ = "tap";
  Point p = target();
  last_ += " " + at(p);
  h_.tapAt(p);
  if (pick(3) == 0) h_.frames(1 + pick(3));
}

void MonkeyPlayer::drag() {
  last_ = "drag";
  Runtime& rt = h_.rt();
  Point p = target();
  last_ += " " + at(p);
  rt.queueInput({InputEvent::Kind::Press, p});
  h_.frames(1);
  // A second finger or a key while the first one holds: the game may change under the drag.
  int interrupt = pick(12);
  if (interrupt == 0) {
    last_ += ", back key while held";
    h_.key(Key::Back);
  } else if (interrupt == 1) {
    int ms = pick(3000);
    last_ += ", held " + std::to_string(ms) + " ms";
    h_.wait(ms);
  } else if (interrupt == 2 && h_.root().currentLabel() == "addlevel") {
    last_ += ", options while held";
    h_.tap(h_.root().child("options"));
  }
  for (int i = 0, n = 1 + pick(6); i < n; ++i) {
    // Mostly near the start, sometimes anywhere: dials need short strokes round their centre.
    if (pick(3)) {
      p.x += std::uniform_real_distribution<double>(-120, 120)(rng_);
      p.y += std::uniform_real_distribution<double>(-120, 120)(rng_);
    } else {
      p = randomPoint();
    }
    rt.queueInput({InputEvent::Kind::Move, p});
    h_.frames(1);
  }
  rt.queueInput({InputEvent::Kind::Release, p});
  h_.frames(1);
}

void MonkeyPlayer::optionsRoundTrip() {
  Mainclass& root = h_.root();
  if (root.currentLabel() != "addlevel") return tap();
  last_ = "options";
  h_.tap(root.child("options"));
  h_.wait(pick(2) ? 600 : pick(500));
  auto panel = root.child("optionsPanel");
  if (!panel) return;
  // Mostly back to the level: the ways out end the visit, and a long visit fills the bar.
  static constexpr const char* kChoices[] = {"closeOp", "closeOp", "closeOp", "closeOp",        "closeOp",
                                             "closeOp", "sound",   "walk_mc", "levelSelectBtn", "menuBtn"};
  const char* choice = kChoices[pick(static_cast<int>(std::size(kChoices)))];
  last_ += std::string(" ") + choice;
  h_.tap(panel->child(choice));
  if (std::string_view(choice) == "sound") h_.tap(panel->child("closeOp"));
  h_.wait(pick(700));
}

void MonkeyPlayer::enterLevel() {
  Mainclass& root = h_.root();
  // Leaving a level this way cuts its visit short; mostly play on instead.
  if (root.currentLabel() == "addlevel" && root.currentLevel() && pick(12)) return tap();
  // The levels that ship most often; the others open empty hosts or wait for packages.
  std::vector<int> shipped;
  for (int n = 1; n <= 21; ++n) {
    if (h_.rt().content().symbol("level" + std::to_string(n))) shipped.push_back(n);
  }
  int level = pick(4) && !shipped.empty()
                  ? shipped[static_cast<size_t>(pick(static_cast<int>(shipped.size())))]
                  : 1 + pick(21);
  last_ = "enter level " + std::to_string(level);
  std::string label = root.currentLabel();
  if (root.currentFrame() < 3) return waitAWhile();  // the preloader has no way out yet
  if (label == "playPage") {
    h_.tap(root.child("play_btn"));
  } else if (label == "addlevel" && pick(2)) {
    h_.tap(root.child("options"));
    h_.wait(600);
    if (auto panel = root.child("optionsPanel")) h_.tap(panel->child("levelSelectBtn"));
  } else if (label != "levelpage") {
    // As a level or a page button does.
    root.gotoPage("levelpage");
  }
  h_.frames(1);
  if (root.currentLabel() != "levelpage") return;
  auto button = root.find("coml.comlevel.levl" + std::to_string(level));
  // Buttons of later strips lie off the stage; a level's own button stands for the strip.
  if (button && kScreen.contains(button->stageBounds().centre())) {
    h_.tap(button);
  } else {
    root.setLev(level);
    root.gotoPage("addlevel");
  }
  h_.wait(20 + pick(200));
}

void MonkeyPlayer::activation() {
  last_ = "deactivate";
  h_.rt().queueInput({InputEvent::Kind::Deactivate});
  h_.frames(1 + pick(5));
  if (pick(5) == 0) return;
  last_ += ", activate";
  h_.rt().queueInput({InputEvent::Kind::Activate});
  h_.frames(1);
}

void MonkeyPlayer::waitAWhile() {
  int ms = pick(6) ? pick(500) : 1000 + pick(5000);
  last_ = "wait " + std::to_string(ms);
  h_.wait(ms);
}

}  // namespace velmora::monkey
