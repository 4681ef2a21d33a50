// Item close-up panels: opened by selecting their item, closed by a click on their close button,
// growing from the middle or sliding in, as the level's spec says.
//
// The rule that is easy to break: a close button is wired with one keyed listener, so a click
// runs the close steps once however often the panel was opened; a close that starts during
// the opening tween replaces that tween, so the close steps run once, when the close ends; and
// a close (a click or the closePanel action) does nothing unless its panel is the open one.
#include "framework/action_runner.h"
#include "framework/level_scene.h"
#include "framework/names.h"
#include "platform/runtime.h"
#include "shell/shell_services.h"

namespace velmora {

namespace {

void showRootChild(DisplayObject& from, const char* name, bool on) {
  if (!shellOf(from)) return;
  if (auto o = from.root()->child(name)) o->setVisible(on);
}

}  // namespace

void LevelScene::openPanel(const PanelSpec& p, DisplayObject& ic) {
  auto panel = child(p.panel);
  Runtime* rt = runtime();
  if (!panel || !rt) return;
  showRootChild(*this, "ophide", true);
  if (auto s = child(family().panelBlocker)) s->setVisible(true);
  if (!p.keepSelection) dummy_ = nullptr;
  panelvar1_ = true;
  openPanel_ = &p;
  ic.setVisible(false);
  panel->setVisible(true);
  if (p.mode == PanelSpec::Mode::Grow) {
    panel->setScaleX(0);
    panel->setScaleY(0);
    panel->setX(p.openX);
    panel->setY(p.openY);
    rt->tweens().tween(panel, {{TweenProp::ScaleX, p.scaleX}, {TweenProp::ScaleY, p.scaleY}}, p.openSeconds);
  } else {
    rt->tweens().tween(panel, {{TweenProp::X, p.openX}, {TweenProp::Y, p.openY}}, p.openSeconds);
  }
  if (auto c = panel->find(p.close)) c->on(EventType::Click, this, &LevelScene::closefun);
  runAsLevel(p.onOpen, p.item, panel.get());
}

void LevelScene::closefun(Event& e) {
  if (openPanel_ && lastLink(openPanel_->close) == e.currentTarget->name()) closePanel(*openPanel_);
}

void LevelScene::closePanel(std::string_view name) {
  if (openPanel_ && openPanel_->panel == name) closePanel(*openPanel_);
}

void LevelScene::closePanel(const PanelSpec& spec) {
  const PanelSpec* p = &spec;
  auto panel = child(p->panel);
  Runtime* rt = runtime();
  if (!panel || !rt) return;
  showRootChild(*this, "ophide", false);
  if (p->mode == PanelSpec::Mode::Grow) {
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto keep = spec_;
    rt->tweens().tween(panel, {{TweenProp::ScaleX, 0.0}, {TweenProp::ScaleY, 0.0}}, p->closeSeconds,
                       Ease::QuadOut, [weak, keep, p, panel] {
                         if (auto self = std::static_pointer_cast<LevelScene>(weak.lock())) {
                           panel->setX(p->parkX);
                           panel->setY(p->parkY);
                           self->finishClose(*p, panel);
                         }
                       });
  } else {
    rt->tweens().tween(panel, {{TweenProp::X, p->parkX}, {TweenProp::Y, p->parkY}}, p->closeSeconds);
    finishClose(*p, panel);
  }
}

void LevelScene::finishClose(const PanelSpec& p, const DisplayObject::Ptr& panel) {
  if (!p.keepSelection) dummy_ = nullptr;
  if (auto s = child(family().panelBlocker)) s->setVisible(false);
  panelvar1_ = false;
  openPanel_ = nullptr;
  if (p.closeRule) runAsLevel(*p.closeRule, p.item, panel.get());
  clearGlow();
}

}  // namespace velmora
