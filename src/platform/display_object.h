#pragma once
// The node of the display tree.
//
// Ownership is shared: a parent holds its children by shared_ptr, the parent link is a plain
// pointer. Removing an object only detaches it; whatever else still holds it (a pending delay,
// a tween, a handler) keeps it alive and may keep changing it. A detached object has no stage
// and no root: code that reaches the root from a detached clip must get null and do nothing.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/node_pool.h"
#include "platform/value.h"

namespace velmora {

class Stage;
class Runtime;
struct HitProbe;

struct GlowFilter {
  uint32_t colour = 0xFFFF00;  // RGB
  double alpha = 1.0;
  double blur = 6.0;
  double strength = 2.0;
  bool operator==(const GlowFilter&) const = default;
};

// An object's transform, alpha and visibility.
struct Look {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  enum class Kind { Clip, Button, TextField, Shape, Stage };
  using Ptr = std::shared_ptr<DisplayObject>;
  // Children lists come and go with their objects at every frame change: their storage too
  // comes from the pool.
  using Children = std::vector<Ptr, NodeAllocator<Ptr>>;

  explicit DisplayObject(Kind kind) : kind_(kind) {}
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Kind kind() const { return kind_; }

  // --- properties ---------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void setName(std::string n);
  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v) { set(x_, v); }
  void setY(double v) { set(y_, v); }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double v) { set(scaleX_, v); }
  void setScaleY(double v) { set(scaleY_, v); }
  // Degrees, always read back within -180..180 (setting 320 reads -40).
  double rotation() const { return rotation_; }
  void setRotation(double degrees);
  // Clamped to 0..1. Alpha 0 still takes presses.
  double alpha() const { return alpha_; }
  void setAlpha(double v);
  bool visible() const { return visible_; }
  void setVisible(bool v);
  // Whether drawing shows the object at all: visible, not wholly transparent, not squashed flat.
  bool shows() const { return visible_ && alpha_ > 0 && localMatrix().invertible(); }
  // Size in the parent's units, derived from the content; setting it scales.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);
  const std::optional<GlowFilter>& glow() const { return glow_; }
  void setGlow(std::optional<GlowFilter> g);
  // The transform, alpha and visibility at once, each by its setter's rule, with one change
  // mark: what a placement gives each object it makes.
  void setLook(const Look& look);
  // Takes the other object's transform, alpha, visibility and glow exactly as they stand (no
  // rounding of the angle again), for copies that must draw the same pixels.
  void takeLookOf(const DisplayObject& other);
  bool handCursor() const { return handCursor_; }
  void setHandCursor(bool v) { handCursor_ = v; }
  bool pointerEnabled() const { return pointerEnabled_; }
  void setPointerEnabled(bool v) { setPointerRule(pointerEnabled_, v); }
  bool childrenPointerEnabled() const { return childrenPointerEnabled_; }
  void setChildrenPointerEnabled(bool v) { setPointerRule(childrenPointerEnabled_, v); }
  // Bumped whenever any object's pointer rules change; they alter hit tests but not version().
  static uint64_t pointerRulesEpoch() { return pointerRulesEpoch_; }

  // --- named data fields ----------------------------------------------------------------------
  // Game data carried by clips (`free`, `objId`, `id`, ...). Subclasses expose their own members
  // (a level's flags, the root's clocks) by overriding both calls; unknown names give nullopt.
  virtual std::optional<Value> field(std::string_view name) const;
  virtual bool setField(std::string_view name, const Value& value);
  double number(std::string_view name) const;  // a field as a number, 0 when absent
  using Fields =
      std::map<std::string, Value, std::less<>, NodeAllocator<std::pair<const std::string, Value>>>;
  const Fields& fields() const { return fields_; }

  // --- tree -------------------------------------------------------------------------------------
  DisplayObject* parent() const { return parent_; }
  const Children& children() const { return children_; }
  void addChild(const Ptr& child);
  void addChildAt(const Ptr& child, size_t index);
  void removeChild(const Ptr& child);
  void removeFromParent();
  bool contains(const DisplayObject* other) const;   // self or a descendant
  int childIndex(const DisplayObject* child) const;  // -1 when not a child
  // The child of that instance name on the current frame, or null.
  Ptr child(std::string_view instanceName) const;
  // A dotted path ("cupboard1.tabcup"); null on any missing link.
  Ptr find(std::string_view dottedPath) const;
  // As child() and find(), for a caller that uses the object at once and keeps no reference.
  DisplayObject* childAt(std::string_view instanceName) const;
  DisplayObject* reach(std::string_view dottedPath) const;
  // A stamp, unique across all objects, taken whenever a child is added, removed, moved in the
  // order or renamed: lookups of children by name kept elsewhere hold while it stands.
  uint64_t childNamesStamp() const { return childNames_; }
  template <class T>
  std::shared_ptr<T> childAs(std::string_view instanceName) const {
    return std::dynamic_pointer_cast<T>(child(instanceName));
  }
  // Non-null only while attached under the stage.
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }
  // The display root (the stage's first child) while attached, else null.
  DisplayObject* root() const;
  Runtime* runtime() const;  // through the stage; null when detached

  // --- events ------------------------------------------------------------------------------------
  void addListener(EventType type, ListenerKey key, Handler handler);
  template <class T>
  void on(EventType type, T* owner, void (T::*method)(Event&)) {
    ListenerKey key = memberKey(owner, method);
    if (hasListener(type, key)) return;
    // One allocation: the member call lives in the listener itself.
    struct Member final : Listener {
      std::weak_ptr<DisplayObject> guard;  // a handler must not outlive the object that owns it
      bool guarded = false;
      T* owner;
      void (T::*method)(Event&);
      void call(Event& e) override {
        if (!guarded) return (owner->*method)(e);
        if (auto alive = guard.lock()) (owner->*method)(e);
      }
    };
    auto l = makeNode<Member>();  // listeners come and go with the objects of a view
    l->type = type;
    l->key = std::move(key);
    l->owner = owner;
    l->method = method;
    if constexpr (std::is_base_of_v<DisplayObject, T>) {
      l->guard = owner->weak_from_this();
      l->guarded = !l->guard.expired();
    }
    insertListener(std::move(l));
  }
  void removeListener(EventType type, const ListenerKey& key);
  template <class T>
  void off(EventType type, T* owner, void (T::*method)(Event&)) {
    removeListener(type, memberKey(owner, method));
  }
  bool hasListener(EventType type, const ListenerKey& key) const;
  bool hasListeners(EventType type) const;
  bool hasAnyListener() const { return !listeners_.empty(); }
  size_t listenerCount(EventType type) const;
  // The keys registered for `type`, in registration order (tests look for stale owners).
  std::vector<ListenerKey> listenerKeys(EventType type) const;
  void removeAllListeners();
  // Runs this object's listeners for e.type with e.currentTarget = this (no bubbling).
  void dispatchHere(Event& e);
  // Dispatches to this object and bubbles through its ancestors.
  void dispatchBubbling(Event& e);

  // --- geometry ----------------------------------------------------------------------------------
  Matrix localMatrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }
  Matrix stageMatrix() const;  // own coordinates to stage (or to the top of a detached tree)
  Point globalToLocal(Point stagePoint) const;
  Point localToGlobal(Point local) const;
  // Bounds of everything drawn, in own coordinates (own art and children, visible or not).
  Rect contentBounds() const;
  // Bounds in stage coordinates of what is visible (hidden children excluded).
  Rect stageBounds() const;
  // Axis-aligned stage boxes overlap.
  bool hitTestObject(const DisplayObject& other) const;
  // Topmost pointer target at a stage point within this subtree, or null.
  Ptr hitTest(Point stagePoint);

  // --- frame loop support --------------------------------------------------------------------------
  // Whether this subtree holds an object that the frame loop visits (a playing timeline or a
  // per-frame listener); the loop walks only into such subtrees.
  bool hasFrameWork() const { return frameWork_ != 0; }

  // --- drawing support ------------------------------------------------------------------------------
  // Bumped on every change that alters what this object or its subtree looks like.
  uint64_t version() const { return version_; }
  // `geometry`: the change may also move the content bounds (a transform, own art, a child
  // added or removed), which are kept as of the last such change.
  void markChanged(bool geometry = false);

 protected:
  // Bounds of the object's own art, in own coordinates.
  virtual Rect ownBounds() const { return {}; }
  // Subclasses say whether the object itself needs the frame loop (a clip that is playing).
  void setWantsFrames(bool on);
  void reserveChildren(size_t n) { children_.reserve(n); }
  // addChildAt for a caller that holds `child` in a variable of its own, not in a child list,
  // until the call returns: the call takes no reference of its own.
  void addHeldChildAt(const Ptr& child, size_t index);
  void removeHeldChild(const Ptr& child);
  // Hooks of the stage lifecycle (called on each node of an attached or detached subtree).
  virtual void addedToStage() {}
  virtual void removedFromStage() {}

 private:
  friend class Stage;
  // Shared so that a dispatch snapshot can keep a listener that is removed while it runs.
  struct Listener {
    EventType type;
    ListenerKey key;
    bool removed = false;
    virtual ~Listener() = default;
    virtual void call(Event& e) = 0;
  };
  void insertListener(std::shared_ptr<Listener> l);
  template <class F>
  void set(F& field, double v, bool geometry = true) {
    if (field != v) field = v, markChanged(geometry);
  }
  static void setPointerRule(bool& rule, bool v) {
    if (rule != v) rule = v, ++pointerRulesEpoch_;
  }
  bool mayAdopt(const Ptr& child) const;
  // `child` is held by the caller for the whole call and is no entry of a child list.
  void attach(const Ptr& child, size_t index);
  void detach(const Ptr& child);
  const Ptr* named(std::string_view instanceName) const;
  const DisplayObject* parentOnPath(std::string_view path, std::string_view& last) const;
  void childNamesChanged() { childNames_ = stamps_.fetch_add(1, std::memory_order_relaxed) + 1; }
  bool needsFrames() const { return wantsFrames_ || enterFrameListeners_ != 0; }
  void frameNeedChanged(bool before);
  void addFrameWork(uint32_t count, bool add);  // to this object and its ancestors
  void notifyStage(Stage* s, bool added);
  void stageHooks(Stage* s, bool added);  // this object's own part of notifyStage
  Rect visibleBounds(const Matrix& toSpace) const;
  // Content bounds in own and in the parent's coordinates, as of `version`, a geometryVersion_:
  // every change that can move them (own art, a child's transform or content, a child added or
  // removed) bumps geometryVersion_ of this object and its ancestors.
  struct Bounds {
    uint64_t version = 0;
    Rect content, inParent;
  };
  const Bounds& bounds() const { return bounds_.version == geometryVersion_ ? bounds_ : refreshBounds(); }
  const Bounds& refreshBounds() const;
  // Whether a hit test at `p` (in own coordinates, or in the parent's with `parentSide`) may
  // skip this subtree: its content bounds lie clearly away from the point.
  bool clearlyMisses(const HitProbe& at, bool parentSide) const;
  DisplayObject* hitTestIn(Point stagePoint, const Matrix& parentToStage, bool& anyHit);

  Kind kind_;
  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true, handCursor_ = false, pointerEnabled_ = true, childrenPointerEnabled_ = true;
  std::optional<GlowFilter> glow_;
  Fields fields_;
  DisplayObject* parent_ = nullptr;
  Children children_;
  std::vector<std::shared_ptr<Listener>, NodeAllocator<std::shared_ptr<Listener>>> listeners_;
  uint64_t version_ = 1, geometryVersion_ = 1;
  mutable Bounds bounds_;
  bool wantsFrames_ = false;
  uint32_t enterFrameListeners_ = 0;
  uint32_t frameWork_ = 0;  // objects in this subtree (self included) that need the frame loop
  uint64_t childNames_ = 0;
  static inline std::atomic<uint64_t> stamps_{0};
  static inline uint64_t pointerRulesEpoch_ = 0;
};

}  // namespace velmora
