#include "platform/display_object.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/held_list.h"
#include "platform/stage.h"

namespace velmora {

DisplayObject::~DisplayObject() {
  for (auto& c : children_) c->parent_ = nullptr;
}

namespace {

// The angle within -180..180 that rotation() reads back; nothing for an angle that is not finite
// (it is not taken).
std::optional<double> withinHalfTurns(double degrees) {
  // Within the open half-turn the reduction below leaves an angle as it is (fmod is exact):
  // every placement sets its rotation, nearly always 0.
  if (degrees > -179.0 && degrees < 179.0) return degrees;
  if (!std::isfinite(degrees)) return std::nullopt;
  double r = std::fmod(degrees, 360.0);
  if (r > 180.0) r -= 360.0;
  if (r <= -180.0) r += 360.0;
  // -180 and 180 are one angle; keep the sign the caller gave for that one case.
  if (std::fabs(std::fabs(r) - 180.0) < 1e-9) r = degrees < 0 ? -180.0 : 180.0;
  return r;
}

// The alpha that alpha() reads back: within 0..1; nothing for one that is not a number (it is not
// taken).
std::optional<double> withinOpacity(double v) {
  if (std::isnan(v)) return std::nullopt;
  return std::clamp(v, 0.0, 1.0);
}

}  // namespace

void DisplayObject::setRotation(double degrees) {
  if (auto r = withinHalfTurns(degrees)) set(rotation_, *r);
}

void DisplayObject::setLook(const Look& look) {
  std::optional<double> rotation = withinHalfTurns(look.rotation);
  double alpha = withinOpacity(look.alpha).value_or(alpha_);
  bool moved = x_ != look.x || y_ != look.y || scaleX_ != look.scaleX || scaleY_ != look.scaleY ||
               (rotation && rotation_ != *rotation);
  if (!moved && alpha == alpha_ && visible_ == look.visible) return;
  x_ = look.x, y_ = look.y, scaleX_ = look.scaleX, scaleY_ = look.scaleY;
  if (rotation) rotation_ = *rotation;
  alpha_ = alpha, visible_ = look.visible;
  markChanged(/*geometry=*/moved);
}

void DisplayObject::setAlpha(double v) {
  if (auto a = withinOpacity(v)) set(alpha_, *a, /*geometry=*/false);
}

void DisplayObject::setVisible(bool v) {
  if (visible_ != v) visible_ = v, markChanged();
}

double DisplayObject::width() const { return localMatrix().mapRect(contentBounds()).w; }
double DisplayObject::height() const { return localMatrix().mapRect(contentBounds()).h; }

void DisplayObject::setWidth(double w) {
  Rect r = Matrix::compose(0, 0, 1, scaleY_, rotation_).mapRect(contentBounds());
  if (r.w > 0) setScaleX(w / r.w);
}

void DisplayObject::setHeight(double h) {
  Rect r = Matrix::compose(0, 0, scaleX_, 1, rotation_).mapRect(contentBounds());
  if (r.h > 0) setScaleY(h / r.h);
}

void DisplayObject::setGlow(std::optional<GlowFilter> g) {
  if (glow_ != g) glow_ = g, markChanged();
}

void DisplayObject::takeLookOf(const DisplayObject& o) {
  x_ = o.x_, y_ = o.y_, scaleX_ = o.scaleX_, scaleY_ = o.scaleY_, rotation_ = o.rotation_;
  alpha_ = o.alpha_, visible_ = o.visible_, glow_ = o.glow_;
  markChanged(/*geometry=*/true);
}

void DisplayObject::setName(std::string n) {
  name_ = std::move(n);
  if (parent_) parent_->childNamesChanged();
}

std::optional<Value> DisplayObject::field(std::string_view n) const {
  auto it = fields_.find(n);
  if (it == fields_.end()) return std::nullopt;
  return it->second;
}

bool DisplayObject::setField(std::string_view n, const Value& value) {
  auto it = fields_.find(n);
  if (it == fields_.end()) {
    fields_.emplace(std::string(n), value);
  } else {
    it->second = value;
  }
  return true;
}

double DisplayObject::number(std::string_view n) const {
  auto v = field(n);
  return v ? toNumber(*v) : 0.0;
}

// --- tree ------------------------------------------------------------------------------------------

void DisplayObject::addChild(const Ptr& child) { addChildAt(child, children_.size()); }

// `child` may be an entry of a child list that the move changes (children()[0], say): only a copy
// is attached, which also keeps the child alive if its old parent held the last reference.
void DisplayObject::addChildAt(const Ptr& child, size_t index) {
  if (!mayAdopt(child)) return;
  Ptr held = child;
  attach(held, index);
}

void DisplayObject::addHeldChildAt(const Ptr& child, size_t index) {
  if (mayAdopt(child)) attach(child, index);
}

bool DisplayObject::mayAdopt(const Ptr& child) const {
  // Only an object with children can hold this one (a fresh placement has none yet).
  return child && child.get() != this && (child->children_.empty() || !child->contains(this));
}

void DisplayObject::attach(const Ptr& child, size_t index) {
  if (child->parent_ == this) {
    auto it = std::find(children_.begin(), children_.end(), child);
    size_t old = static_cast<size_t>(it - children_.begin());
    children_.erase(it);
    if (index > old) --index;
    children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())), child);
    childNamesChanged();
    markChanged(/*geometry=*/true);
    return;
  }
  if (child->parent_) child->removeFromParent();
  children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())), child);
  childNamesChanged();
  child->parent_ = this;
  addFrameWork(child->frameWork_, true);
  markChanged(/*geometry=*/true);
  if (Stage* st = stage()) child->notifyStage(st, true);
}

void DisplayObject::removeChild(const Ptr& child) {
  if (!child || child->parent_ != this) return;
  Ptr held = child;  // `child` may be the very entry that is erased
  detach(held);
}

void DisplayObject::removeHeldChild(const Ptr& child) {
  if (child && child->parent_ == this) detach(child);
}

void DisplayObject::detach(const Ptr& child) {
  Stage* st = stage();
  children_.erase(std::find(children_.begin(), children_.end(), child));
  childNamesChanged();
  child->parent_ = nullptr;
  addFrameWork(child->frameWork_, false);
  markChanged(/*geometry=*/true);
  if (st) child->notifyStage(st, false);
}

void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(shared_from_this());
}

void DisplayObject::notifyStage(Stage* s, bool added) {
  if (children_.empty()) return stageHooks(s, added);
  // The caller holds this object. Children that a hook creates are notified as they are
  // attached; walk only those present before, skipping any that a hook took away.
  HeldList<Ptr, 4> snapshot;
  for (auto& c : children_) snapshot.push_back(c);
  stageHooks(s, added);
  for (size_t i = 0; i < snapshot.size(); ++i) {
    DisplayObject* c = snapshot[i].get();
    if (c->parent_ != this) continue;
    if (added && stage() != s) break;  // a hook took the subtree off the stage again
    c->notifyStage(s, added);
  }
}

void DisplayObject::stageHooks(Stage* s, bool added) {
  if (added) {
    addedToStage();
  } else {
    s->objectLeaving(*this);
    removedFromStage();
  }
  EventType type = added ? EventType::AddedToStage : EventType::RemovedFromStage;
  if (hasListeners(type)) {
    Event e{type, shared_from_this()};
    dispatchHere(e);
  }
}

bool DisplayObject::contains(const DisplayObject* other) const {
  for (auto* p = other; p; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

int DisplayObject::childIndex(const DisplayObject* c) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == c) return static_cast<int>(i);
  }
  return -1;
}

const DisplayObject::Ptr* DisplayObject::named(std::string_view instanceName) const {
  if (instanceName.empty()) return nullptr;
  // Instance names are mostly numbered families (hit1, hit2, ...): the last letter tells most
  // of them apart before the whole names are compared.
  char last = instanceName.back();
  for (auto& c : children_) {
    const std::string& n = c->name_;
    if (n.size() == instanceName.size() && n.back() == last && n == instanceName) return &c;
  }
  return nullptr;
}

DisplayObject::Ptr DisplayObject::child(std::string_view instanceName) const {
  const Ptr* c = named(instanceName);
  return c ? *c : nullptr;
}

DisplayObject* DisplayObject::childAt(std::string_view instanceName) const {
  const Ptr* c = named(instanceName);
  return c ? c->get() : nullptr;
}

// Through every link but the last without taking a reference; `last` gets the last link's name.
const DisplayObject* DisplayObject::parentOnPath(std::string_view path, std::string_view& last) const {
  const DisplayObject* at = this;
  for (size_t dot; (dot = path.find('.')) != std::string_view::npos; path.remove_prefix(dot + 1)) {
    at = at->childAt(path.substr(0, dot));
    if (!at) return nullptr;
  }
  last = path;
  return at;
}

DisplayObject::Ptr DisplayObject::find(std::string_view path) const {
  std::string_view last;
  const DisplayObject* at = parentOnPath(path, last);
  return at ? at->child(last) : nullptr;
}

DisplayObject* DisplayObject::reach(std::string_view path) const {
  std::string_view last;
  const DisplayObject* at = parentOnPath(path, last);
  return at ? at->childAt(last) : nullptr;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  if (top->kind_ != Kind::Stage) return nullptr;
  return const_cast<Stage*>(static_cast<const Stage*>(top));
}

DisplayObject* DisplayObject::root() const {
  Stage* s = stage();
  return s ? s->displayRoot() : nullptr;
}

Runtime* DisplayObject::runtime() const {
  Stage* s = stage();
  return s ? s->runtime() : nullptr;
}

// --- frame loop support --------------------------------------------------------------------------

void DisplayObject::setWantsFrames(bool on) {
  if (on == wantsFrames_) return;
  bool before = needsFrames();
  wantsFrames_ = on;
  frameNeedChanged(before);
}

void DisplayObject::frameNeedChanged(bool before) {
  if (needsFrames() != before) addFrameWork(1, !before);
}

void DisplayObject::addFrameWork(uint32_t count, bool add) {
  if (!count) return;
  for (auto* p = this; p; p = p->parent_) p->frameWork_ = add ? p->frameWork_ + count : p->frameWork_ - count;
}

// --- events ------------------------------------------------------------------------------------------

void DisplayObject::addListener(EventType type, ListenerKey key, Handler handler) {
  if (hasListener(type, key)) return;
  struct Function final : Listener {
    Handler handler;
    void call(Event& e) override { handler(e); }
  };
  auto l = makeNode<Function>();
  l->type = type;
  l->key = std::move(key);
  l->handler = std::move(handler);
  insertListener(std::move(l));
}

void DisplayObject::insertListener(std::shared_ptr<Listener> l) {
  EventType type = l->type;
  listeners_.push_back(std::move(l));
  if (type == EventType::EnterFrame) {
    bool before = needsFrames();
    ++enterFrameListeners_;
    frameNeedChanged(before);
  }
}

void DisplayObject::removeListener(EventType type, const ListenerKey& key) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if ((*it)->type == type && (*it)->key == key) {
      (*it)->removed = true;
      listeners_.erase(it);
      if (type == EventType::EnterFrame) {
        bool before = needsFrames();
        --enterFrameListeners_;
        frameNeedChanged(before);
      }
      return;
    }
  }
}

bool DisplayObject::hasListener(EventType type, const ListenerKey& key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](auto& l) { return l->type == type && l->key == key; });
}

bool DisplayObject::hasListeners(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](auto& l) { return l->type == type; });
}

size_t DisplayObject::listenerCount(EventType type) const {
  return static_cast<size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l->type == type; }));
}

std::vector<ListenerKey> DisplayObject::listenerKeys(EventType type) const {
  std::vector<ListenerKey> keys;
  for (auto& l : listeners_) {
    if (l->type == type) keys.push_back(l->key);
  }
  return keys;
}

void DisplayObject::removeAllListeners() {
  for (auto& l : listeners_) l->removed = true;
  listeners_.clear();
  bool before = needsFrames();
  enterFrameListeners_ = 0;
  frameNeedChanged(before);
}

void DisplayObject::dispatchHere(Event& e) {
  auto heard = [&](auto& l) { return l->type == e.type; };
  if (std::none_of(listeners_.begin(), listeners_.end(), heard)) return;
  Ptr keepAlive = weak_from_this().lock();
  HeldList<std::shared_ptr<Listener>, 4> snapshot;
  for (auto& l : listeners_) {
    if (heard(l)) snapshot.push_back(l);
  }
  for (size_t i = 0; i < snapshot.size(); ++i) {
    Listener& l = *snapshot[i];
    if (l.removed) continue;
    e.currentTarget = this;
    l.call(e);
  }
}

void DisplayObject::dispatchBubbling(Event& e) {
  // The chain is fixed, and held, before any listener runs.
  HeldList<Ptr, 16> chain;
  for (DisplayObject* p = this; p; p = p->parent_) {
    if (Ptr alive = p->weak_from_this().lock()) chain.push_back(std::move(alive));
  }
  for (size_t i = 0; i < chain.size(); ++i) {
    chain[i]->dispatchHere(e);
    if (e.propagationStopped) break;
  }
}

Point Event::localPoint(const DisplayObject& space) const { return space.globalToLocal(stagePoint); }

// --- geometry ------------------------------------------------------------------------------------------

Matrix DisplayObject::stageMatrix() const {
  Matrix m = localMatrix();
  for (auto* p = parent_; p && p->kind_ != Kind::Stage; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point DisplayObject::globalToLocal(Point p) const { return stageMatrix().inverted().apply(p); }
Point DisplayObject::localToGlobal(Point p) const { return stageMatrix().apply(p); }

const DisplayObject::Bounds& DisplayObject::refreshBounds() const {
  Rect r = ownBounds();
  for (auto& c : children_) r = r.united(c->bounds().inParent);
  bounds_ = {geometryVersion_, r, localMatrix().mapRect(r)};
  return bounds_;
}

Rect DisplayObject::contentBounds() const { return bounds().content; }

Rect DisplayObject::visibleBounds(const Matrix& toSpace) const {
  if (!visible_) return {};
  Matrix m = toSpace * localMatrix();
  Rect r = m.mapRect(ownBounds());
  for (auto& c : children_) r = r.united(c->visibleBounds(m));
  return r;
}

Rect DisplayObject::stageBounds() const {
  Matrix parentToStage;
  if (parent_ && parent_->kind_ != Kind::Stage) parentToStage = parent_->stageMatrix();
  return visibleBounds(parentToStage);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return stageBounds().intersects(other.stageBounds());
}

// A point of a hit test in one object's coordinates.
struct HitProbe {
  Point p;
  double slack;  // 1 + |p.x| + |p.y|, the point's share of the margin of rounding
};

namespace {

// Whether a point may lie within bounds computed along another path of rounding: a point clearly
// outside cannot hit anything whose art lies inside, whatever the rounding of either path. The
// point's share of the margin is summed once for all the children that one point is tried on.
bool mayContain(const Rect& r, const HitProbe& at) {
  double margin = 1e-7 * (at.slack + std::fabs(r.x) + std::fabs(r.y) + r.w + r.h);
  if (!std::isfinite(margin)) return true;
  const Point& p = at.p;
  return p.x >= r.x - margin && p.y >= r.y - margin && p.x <= r.right() + margin &&
         p.y <= r.bottom() + margin;
}

}  // namespace

// Outdated bounds are made again only when they were never made or when, as they stood, they
// missed the point too: bounds that held the point most likely still do, and then the test looks
// inside whatever they are now (the stage's root and a level's room hold every point).
inline bool DisplayObject::clearlyMisses(const HitProbe& at, bool parentSide) const {
  const Rect& kept = parentSide ? bounds_.inParent : bounds_.content;
  if (bounds_.version == geometryVersion_) return !kept.empty() && !mayContain(kept, at);
  if (bounds_.version != 0 && !kept.empty() && mayContain(kept, at)) return false;
  const Bounds& now = refreshBounds();
  const Rect& r = parentSide ? now.inParent : now.content;
  return !r.empty() && !mayContain(r, at);
}

// Returns the pointer target in this subtree; anyHit tells whether some art was under the point
// even when nothing in the subtree can be a target, so that an enabled ancestor takes the press.
// A child whose content bounds lie clearly away from the point is skipped: nothing in it is hit,
// so whether it is skipped or looked into, the answer is the same.
DisplayObject* DisplayObject::hitTestIn(Point p, const Matrix& parentToStage, bool& anyHit) {
  anyHit = false;
  if (!visible_) return nullptr;
  if (!pointerEnabled_ && !childrenPointerEnabled_) return nullptr;
  // Text that does not take presses is not there for the pointer: unlike a shape it is not its
  // container's art, so a title over a control leaves the press to the control below it.
  if (kind_ == Kind::TextField && !pointerEnabled_) return nullptr;
  Matrix m = parentToStage * localMatrix();
  if (!m.invertible()) return nullptr;  // scale 0 has no area
  Point local = m.inverted().apply(p);
  HitProbe at{local, 1 + std::fabs(local.x) + std::fabs(local.y)};
  if (clearlyMisses(at, false)) return nullptr;
  bool interactive = kind_ != Kind::Shape;
  DisplayObject* self = interactive && pointerEnabled_ ? this : nullptr;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->clearlyMisses(at, true)) continue;
    bool childHit = false;
    DisplayObject* t = (*it)->hitTestIn(p, m, childHit);
    if (!t && !childHit) continue;
    anyHit = true;
    if (!childrenPointerEnabled_ || !t) {
      if (self) return self;
      if (!childrenPointerEnabled_) return nullptr;
      continue;  // art of a disabled container: let what lies below take the press
    }
    return t;
  }
  Rect own = ownBounds();
  if (!own.empty() && own.contains(local)) {
    anyHit = true;
    return self;
  }
  return nullptr;
}

DisplayObject::Ptr DisplayObject::hitTest(Point p) {
  bool any = false;
  Matrix parentToStage;
  if (parent_ && parent_->kind_ != Kind::Stage) parentToStage = parent_->stageMatrix();
  DisplayObject* t = hitTestIn(p, parentToStage, any);
  return t ? t->shared_from_this() : nullptr;
}

void DisplayObject::markChanged(bool geometry) {
  for (auto* p = this; p; p = p->parent_) {
    ++p->version_;
    if (geometry) ++p->geometryVersion_;
  }
}

}  // namespace velmora
