#pragma once
// The top of the display tree. Its first child is the display root; everything attached under
// it is "on the stage". Stage-wide pointer moves and releases, the back key and activation
// changes are dispatched here.
#include "platform/display_object.h"

namespace velmora {

class Stage : public DisplayObject {
 public:
  static constexpr double kWidth = 1147;
  static constexpr double kHeight = 659;

  explicit Stage(Runtime* runtime) : DisplayObject(Kind::Stage), runtime_(runtime) {}
  Runtime* runtime() const { return runtime_; }
  DisplayObject* displayRoot() const { return children().empty() ? nullptr : children().front().get(); }

  // Topmost target at a stage point: an object of the tree or, over nothing, the stage itself.
  Ptr targetAt(Point p);

 protected:
  Rect ownBounds() const override { return {0, 0, kWidth, kHeight}; }

 private:
  friend class DisplayObject;
  void objectLeaving(DisplayObject& o);
  Runtime* runtime_;
};

}  // namespace velmora
