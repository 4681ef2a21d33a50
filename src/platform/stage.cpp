/*
 * Hit-tests the stage's children from the last, topmost one down, and passes objects leaving the
 * stage to the runtime, if there is one.
 */
#include "platform/stage.h"

#include "platform/runtime.h"

namespace velmora {

DisplayObject::Ptr Stage::targetAt(Point p) {
  for (auto it = children().rbegin(); it != children().rend(); ++it) {
    if (auto t = (*it)->hitTest(p)) return t;
  }
  return shared_from_this();
}

void Stage::objectLeaving(DisplayObject& o) {
  if (runtime_) runtime_->objectLeftStage(o);
}

}  // namespace velmora
