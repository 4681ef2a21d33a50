#pragma once
// What a scenario reads and writes on a display object, and how it compares what it read.
//
// Properties win over named fields of the same name: `frame` is always the timeline frame. A
// property that does not apply to the object (a frame of a text field) reads as nothing.
#include <optional>
#include <string>
#include <string_view>

#include "platform/display_object.h"
#include "platform/headless/scenario.h"

namespace velmora {

// A property (frame, label, visible, alpha, x, y, scaleX, scaleY, rotation, text, onstage) or a
// named field; nullopt when the object has neither.
std::optional<Value> readProperty(const DisplayObject& o, std::string_view prop);

// Sets a property (frame and label jump the clip and stop it) or a named field; returns why it
// could not, or an empty text on success.
std::string writeProperty(DisplayObject& o, std::string_view prop, const Value& v);

// Numbers compare numerically (a boolean reads as 1 or 0 against one), booleans against booleans
// and numbers, texts as texts (a number or boolean against a text compares its printed form).
bool compareValues(const Value& got, CompareOp op, const Value& want);

// How a value is printed in a failure: texts are quoted when they would not read back as the
// same bare word.
std::string formatValue(const Value& v);

}  // namespace velmora
