#pragma once
// A copy of what the display tree shows, made in one go on the thread that runs the tree, so
// that it can be drawn on another thread while the tree goes on changing.
//
// The rule easy to break: the copy holds exactly what drawing reads (the kind of each object,
// its transform, alpha, visibility and glow, a shape's art, a text field's box, style and text,
// and the order of children) and nothing else: no names, fields, listeners, timelines or
// pointer rules. Objects that do not show (hidden, fully transparent or squashed flat) are left
// out with their subtrees, as drawing skips them anyway. Drawing the copy gives the pixels that
// drawing the tree gives.
#include <memory>

namespace velmora {

class Stage;

std::shared_ptr<Stage> copyForDrawing(const Stage& stage);

}  // namespace velmora
