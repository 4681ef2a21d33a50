// The zoom navigation of the rooms explored by zooming: a press on hotspot N tweens the room
// image until N's point sits at the view's centre at N's factor, the hotspots hide, and once the
// zoom has settled the room's back button shows; back zooms out to the scale saved at the
// room's entry, and the hotspots return when that tween completes. A room of the level's "zoom"
// data gets this instead of the plain room steps; every entry shows it whole and fresh.
//
// The rule that is easy to break: only a zoom-in shows the blocker (not a zoom-out, not the
// room's own automatic zoom), and a settle or completion that falls due after its room was
// left touches nothing of the room shown now (the entry count says which room it belonged to);
// a settle after a later zoom-out leaves the back button hidden (the move count).
#include "framework/level_scene.h"
#include "framework/names.h"
#include "platform/runtime.h"

namespace velmora {

const ZoomRoomSpec* LevelScene::zoomRoom() const { return spec_->zoom.room(currentLabel()); }

void LevelScene::zoomRoomScript(const ZoomRoomSpec& r) {
  startLater();
  EventType tap = tapEvent();
  if (auto b = child(family().nextArrow)) b->on(tap, this, &LevelScene::movenextInv);
  if (auto b = child(family().prevArrow)) b->on(tap, this, &LevelScene::moveprevInv);
  if (auto b = child(family().blocker)) b->setVisible(false);
  if (auto b = child(r.back)) {
    b->setVisible(false);
    b->on(tap, this, &LevelScene::pbackfun);
  }
  for (int k = 1; k <= r.hotspots(); ++k) {
    if (auto h = child(family().hotspot + std::to_string(k))) {
      h->setPointerEnabled(true);
      h->setChildrenPointerEnabled(true);
      h->setHandCursor(true);
      h->on(tap, this, &LevelScene::phitfun);
    }
  }
  zoom_.zoomed = zoom_.autoZoomed = false;
  ++zoom_.entry;
  if (!r.autoZoom) return;
  const ZoomRoomSpec::Auto& a = *r.autoZoom;
  Exec now;
  now.self = now.level = this;
  if (flag(a.once) || !a.when.holds(now)) return;
  setFlag(a.once, true);
  zoom_.autoZoomed = true;
  if (auto b = child(r.back)) b->setVisible(true);
  showZoomControls(r, false);
  zoomTo(r, a.hotspot, a.factor);
}

void LevelScene::showZoomControls(const ZoomRoomSpec& r, bool whole) {
  for (const std::string& name : r.hideWhileZoomed) {
    if (auto c = child(name)) c->setVisible(whole);
  }
  for (int k = 1; k <= r.hotspots(); ++k) {
    if (auto h = child(family().hotspot + std::to_string(k))) h->setVisible(whole);
  }
}

void LevelScene::zoomTo(const ZoomRoomSpec& r, int hotspot, double f, Tweener::Done done) {
  auto img = child(r.image);
  auto h = child(family().hotspot + std::to_string(hotspot));
  Runtime* rt = runtime();
  if (!img || !h || !rt) return;
  const ZoomSpec& z = spec_->zoom;
  rt->tweens().tween(img,
                     {{TweenProp::X, z.viewW / 2 - f * h->x()},
                      {TweenProp::Y, z.viewH / 2 - f * h->y()},
                      {TweenProp::ScaleX, f},
                      {TweenProp::ScaleY, f}},
                     z.inSeconds, Ease::QuadOut, std::move(done));
}

void LevelScene::phitfun(Event& e) {
  const ZoomRoomSpec* r = zoomRoom();
  int n = numberAfter(e.currentTarget->name(), family().hotspot.size());
  if (!r || n < 1 || n > r->hotspots()) return;
  zoom_.pzhbg1 = n;
  zoom_.pnumm = r->factors[static_cast<size_t>(n - 1)];
  zoom_.zoomed = true;
  if (auto it = r->onPress.find(n); it != r->onPress.end()) runAsLevel(it->second, 0);
  if (zoomRoom() != r) return;  // the press's own actions left the room
  if (auto b = child(r->back)) b->setVisible(false);
  if (auto b = child(family().blocker)) b->setVisible(true);
  zoomTo(*r, n, zoom_.pnumm);
  showZoomControls(*r, false);
  Runtime* rt = runtime();
  if (!rt) return;
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  unsigned entry = zoom_.entry, move = ++zoom_.move;
  rt->scheduler().delay(spec_->zoom.settleMs, [weak, r, n, entry, move] {
    auto self = std::static_pointer_cast<LevelScene>(weak.lock());
    if (!self) return;
    if (auto b = self->child(self->family().blocker)) b->setVisible(false);
    if (self->zoom_.entry != entry || self->zoom_.move != move || self->zoomRoom() != r) return;
    if (auto b = self->child(r->back)) b->setVisible(true);
    if (auto it = r->onSettle.find(n); it != r->onSettle.end()) self->runAsLevel(it->second, 0);
  });
}

void LevelScene::pbackfun(Event&) {
  const ZoomRoomSpec* r = zoomRoom();
  if (!r) return;
  if (zoom_.autoZoomed && r->autoZoom) {
    runAsLevel(r->autoZoom->back, 0);
  } else if (!zoom_.zoomed && !r->whenWhole.empty()) {
    runAsLevel(r->whenWhole, 0);
  } else {
    zoomOut();
  }
}

void LevelScene::zoomOut() {
  const ZoomRoomSpec* r = zoomRoom();
  if (!r) return;
  if (auto b = child(r->back)) b->setVisible(false);
  auto img = child(r->image);
  Runtime* rt = runtime();
  if (!img || !rt) return;
  ++zoom_.move;
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  unsigned entry = zoom_.entry;
  rt->tweens().tween(
      img, {{TweenProp::X, 0.0}, {TweenProp::Y, 0.0}, {TweenProp::ScaleX, sx_}, {TweenProp::ScaleY, sy_}},
      spec_->zoom.outSeconds, Ease::QuadOut, [weak, r, entry] {
        auto self = std::static_pointer_cast<LevelScene>(weak.lock());
        if (!self || self->zoom_.entry != entry || self->zoomRoom() != r) return;
        self->zoom_.zoomed = self->zoom_.autoZoomed = false;
        self->showZoomControls(*r, true);
      });
}

std::optional<Value> LevelScene::zoomField(std::string_view name) const {
  if (name == "pnumm") return Value(zoom_.pnumm);
  if (name == "pzhbg1") return Value(static_cast<double>(zoom_.pzhbg1));
  if (name == "smyback1") return Value(zoom_.zoomed);
  return std::nullopt;
}

}  // namespace velmora
