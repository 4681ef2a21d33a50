/*
 * Builds a separate tree for drawing: copyForDrawing makes a new Stage, then copyChildren descends
 * depth first, giving each blankLike object the look of its original.
 */
#include "platform/display_copy.h"

#include "platform/shape.h"
#include "platform/stage.h"

namespace velmora {

namespace {

// The static casts rely on kind() matching the object's real class.
DisplayObject::Ptr blankLike(const DisplayObject& o) {
  switch (o.kind()) {
    case DisplayObject::Kind::Shape:
      return std::make_shared<Shape>(static_cast<const Shape&>(o).art());
    case DisplayObject::Kind::TextField: {
      const auto& from = static_cast<const TextField&>(o);
      auto field = std::make_shared<TextField>(from.boxWidth(), from.boxHeight(), from.style());
      field->setText(from.text());
      return field;
    }
    case DisplayObject::Kind::Button:
      return std::make_shared<Button>();
    case DisplayObject::Kind::Clip:
    case DisplayObject::Kind::Stage:
      break;
  }
  return std::make_shared<DisplayObject>(DisplayObject::Kind::Clip);
}

// Children are copied before they are attached, so no attach walks a copied subtree again.
void copyChildren(const DisplayObject& from, DisplayObject& to) {
  for (const auto& c : from.children()) {
    // Tested on the original, so a child with alpha 0 drops its descendants too, even those with
    // alpha 1.
    if (!c->shows()) continue;
    DisplayObject::Ptr copy = blankLike(*c);
    copy->takeLookOf(*c);
    copyChildren(*c, *copy);
    to.addChild(copy);
  }
}

}  // namespace

std::shared_ptr<Stage> copyForDrawing(const Stage& stage) {
  auto copy = std::make_shared<Stage>(nullptr);
  // The stage itself gets no shows() test: a hidden one still has its children copied.
  copy->takeLookOf(stage);
  copyChildren(stage, *copy);
  return copy;
}

}  // namespace velmora
