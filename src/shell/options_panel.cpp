/*
 * Runs the options panel as a small state machine: one handler opens it, one closes it, and the
 * two page exits park it off the stage. Opening, closing and the exits check state_ first, so a
 * repeated click during a slide changes nothing. What opening learns about the level's clock is
 * kept in heldLevel_ and restartOnClose_ until the close uses it or an exit drops it.
 */
#include "shell/options_panel.h"

#include "platform/clip.h"
#include "platform/runtime.h"
#include "shell/mainclass.h"

namespace velmora {

void OptionsPanel::hostEntered() {
  state_ = State::Closed;
  heldLevel_ = 0;
  restartOnClose_ = false;
  if (auto panel = root_.child("optionsPanel")) {
    if (auto sound = panel->childAs<Clip>("sound")) root_.music().showOn(*sound);
  }
}

bool OptionsPanel::holdClockStart(int level) {
  // With level 5 held by the open panel, a start for 5 is noted for the close and gives true; a
  // start for 6, or for 5 once the panel is closed, gives false.
  if (state_ != State::Open || level != heldLevel_) return false;
  restartOnClose_ = true;
  return true;
}

void OptionsPanel::optionsFunc(Event&) {
  auto panel = root_.child("optionsPanel");
  Runtime* rt = root_.runtime();
  if (state_ == State::Open || !panel || !rt) return;
  root_.interAdFun();
  heldLevel_ = root_.lev();
  // Asked before stopClock, because afterwards a clock that was running could not be told from one
  // that never ran.
  restartOnClose_ = root_.clocks().running(rt->scheduler(), heldLevel_);
  root_.stopClock(heldLevel_);
  root_.showChild("stopPanel", true);
  rt->tweens().tween(panel, {{TweenProp::X, kX}, {TweenProp::Y, kOpenY}}, kSlideSeconds);
  if (auto c = panel->child("closeOp")) {
    c->setHandCursor(true);
    c->on(EventType::Click, this, &OptionsPanel::closeOptionsPanel);
  }
  // The menu button gets its listener only while the root stands at this label.
  if (auto c = panel->child("menuBtn"); c && root_.currentLabel() == "addlevel") {
    c->setHandCursor(true);
    c->on(EventType::Click, this, &OptionsPanel::menuFunc);
  }
  if (auto c = panel->child("sound")) {
    c->setHandCursor(true);
    c->on(EventType::Click, this, &OptionsPanel::muteFunc);
  }
  if (auto c = panel->child("walk_mc")) c->on(EventType::Click, this, &OptionsPanel::walkFun);
  if (auto c = panel->child("levelSelectBtn")) {
    c->setHandCursor(true);
    c->on(EventType::Click, this, &OptionsPanel::optionsLevSel);
  }
  if (auto sound = panel->childAs<Clip>("sound")) root_.music().showOn(*sound);
  state_ = State::Open;
}

void OptionsPanel::closeOptionsPanel(Event&) {
  auto panel = root_.child("optionsPanel");
  Runtime* rt = root_.runtime();
  if (state_ != State::Open || !panel || !rt) return;
  state_ = State::Closed;
  if (restartOnClose_) root_.clocks().start(rt->scheduler(), heldLevel_);
  restartOnClose_ = false;
  root_.showChild("stopPanel", false);
  rt->tweens().tween(panel, {{TweenProp::X, kX}, {TweenProp::Y, kClosedY}}, kSlideSeconds);
}

void OptionsPanel::park() {
  root_.showChild("stopPanel", false);
  if (auto panel = root_.child("optionsPanel")) {
    // A slide still under way would go on moving the panel after setY, so it is ended first.
    if (Runtime* rt = root_.runtime()) rt->tweens().stop(panel.get());
    panel->setY(kParkedY);
  }
  state_ = State::Parked;
  restartOnClose_ = false;
}

void OptionsPanel::menuFunc(Event&) {
  if (state_ != State::Open) return;
  park();
  root_.music().stopAll();
  root_.gotoPage("playPage");
}

void OptionsPanel::optionsLevSel(Event&) {
  if (state_ != State::Open) return;
  park();
  root_.gotoPage("levelpage");
}

void OptionsPanel::muteFunc(Event& e) {
  if (auto* toggle = dynamic_cast<Clip*>(e.currentTarget)) root_.music().toggle(*toggle);
}

void OptionsPanel::walkFun(Event&) { root_.outbound().walkthrough(root_.lev()); }

}  // namespace velmora
