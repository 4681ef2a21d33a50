/*
 * Shows the strip of level buttons, pages it with two arrows and sends the player to the level
 * pressed. Entry places the strip at the remembered x, arms the arrows and opens the unlocked
 * buttons. An arrow press disarms both, changes `cc` and `aa`, and starts a tween whose completion
 * arms them again.
 */
#include "shell/level_page.h"

#include <algorithm>
#include <string>

#include "platform/clip.h"
#include "platform/runtime.h"
#include "shell/level_records.h"
#include "shell/mainclass.h"

namespace velmora {

std::shared_ptr<DisplayObject> LevelPage::strip() const { return root_.find("coml.comlevel"); }

void LevelPage::entered() {
  root_.showChild("stopPanel", false);
  if (auto more = root_.child("more_btn"))
    more->on(EventType::Click, &root_.outbound(), &Outbound::decorefun);

  auto s = strip();
  if (s) s->setX(aa);
  if (cc == 0) root_.showChild("nextlevel", false);
  if (cc == kLastPage) root_.showChild("prevlevel", false);
  if (cc == 5 && s) s->setX(kAfterLevel5X);
  // Coming from level 5 forces page 5 whatever page was remembered. The arrow is shown again
  // because the test for page 0 above may have hidden it.
  if (root_.lev() == 5) {
    cc = 5;
    root_.showChild("nextlevel", true);
    if (s) s->setX(kAfterLevel5X);
  }
  bigf();

  double count = root_.clocks().records().selectCnt;
  for (int n = 1; n <= kLevelCount; ++n) {
    if (auto button = s ? s->childAs<Clip>("levl" + std::to_string(n)) : nullptr) button->gotoAndStop(1);
  }
  if (count == 1) {
    root_.showChild("nextlevel", false);
    open(1);
  } else {
    // The count is a double and may come from outside: 3.5 opens levels 1 to 3, 22 opens all 21,
    // and 0 opens none.
    for (int n = 1; n <= kLevelCount && n <= count; ++n) open(n);
  }
}

void LevelPage::open(int level) {
  auto s = strip();
  auto button = s ? s->childAs<Clip>("levl" + std::to_string(level)) : nullptr;
  if (!button) return;
  button->gotoAndStop(2);
  button->setHandCursor(true);
  button->on(EventType::MouseDown, this, &LevelPage::levelSelected);
}

void LevelPage::bigf() {
  if (auto a = root_.child("nextlevel")) a->on(EventType::MouseDown, this, &LevelPage::nextfunction);
  if (auto a = root_.child("prevlevel")) a->on(EventType::MouseDown, this, &LevelPage::prevlevelfun);
}

void LevelPage::disarm() {
  if (auto a = root_.child("nextlevel")) a->off(EventType::MouseDown, this, &LevelPage::nextfunction);
  if (auto a = root_.child("prevlevel")) a->off(EventType::MouseDown, this, &LevelPage::prevlevelfun);
}

void LevelPage::move(const std::shared_ptr<DisplayObject>& s) {
  Runtime* rt = root_.runtime();
  if (!s || !rt) return;
  std::weak_ptr<DisplayObject> moved = s;
  // `aa` already holds the target here, so a page left in mid-move reopens with the strip at its
  // destination, not where the tween broke off.
  rt->tweens().tween(s, TweenProp::X, aa, kMoveSeconds, Ease::QuadOut, root_.guard([this, moved] {
    auto m = moved.lock();
    if (m && m == strip()) bigf();
  }));
}

void LevelPage::nextfunction(Event&) {
  disarm();
  auto s = strip();
  if (cc > 0 && cc <= kLastPage && s) {
    // From page 3 with the strip at -2950, this gives page 2 and a target of -1950.
    cc -= 1;
    aa = s->x() + kPageStep;
    move(s);
  }
  if (cc == 0) {
    root_.showChild("nextlevel", false);
  } else {
    root_.showChild("prevlevel", true);
  }
}

void LevelPage::prevlevelfun(Event&) {
  disarm();
  auto s = strip();
  if (cc >= 0 && cc <= kLastPage && s) {
    cc += 1;
    aa = s->x() - kPageStep;
    move(s);
  }
  if (cc == kLastPage) {
    root_.showChild("prevlevel", false);
  } else {
    root_.showChild("nextlevel", true);
  }
}

void LevelPage::levelSelected(Event& e) {
  if (!e.currentTarget) return;
  auto n = familyMember(e.currentTarget->name(), "levl");
  if (!n) return;
  root_.setLev(*n);
  root_.gotoPage("addlevel");
}

}  // namespace velmora
