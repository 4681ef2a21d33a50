/*
 * Reads, writes, compares and prints the values that scenario lines name on a display object.
 * Reading and writing search alike: first the table of numeric accessors, then the special names,
 * and last the object's named fields, so a built-in name hides a field of the same name. A refusal
 * comes back as an empty optional from a read and as a reason text from a write. Comparison
 * settles on numbers or on texts from the types of the two values.
 */
#include "platform/headless/scenario_props.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/clip.h"
#include "platform/shape.h"

namespace velmora {

namespace {

// Takes s as a number when the whole text is one finite number: "12" and "-0.5" do, while "",
// "12px", " 12" and "inf" give nothing.
std::optional<double> numberIn(const std::string& s) {
  double d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

struct NumberProp {
  std::string_view name;
  double (DisplayObject::*get)() const;
  void (DisplayObject::*set)(double);
};

constexpr NumberProp kNumberProps[] = {
    {"x", &DisplayObject::x, &DisplayObject::setX},
    {"y", &DisplayObject::y, &DisplayObject::setY},
    {"alpha", &DisplayObject::alpha, &DisplayObject::setAlpha},
    {"scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX},
    {"scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY},
    {"rotation", &DisplayObject::rotation, &DisplayObject::setRotation},
};

const NumberProp* numberProp(std::string_view name) {
  for (const auto& p : kNumberProps) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool numericOrder(double a, CompareOp op, double b) {
  // The margin is 1e-9 up to magnitude 1 and grows with the values beyond it, so 0.1 + 0.2 equals
  // 0.3, and around 1e6 a gap of 0.0005 still passes. Lt and Gt leave out that band, so exactly
  // one of Lt, Eq and Gt holds for finite numbers.
  bool eq = std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
  switch (op) {
    case CompareOp::Eq:
      return eq;
    case CompareOp::Ne:
      return !eq;
    case CompareOp::Lt:
      return a < b && !eq;
    case CompareOp::Le:
      return a < b || eq;
    case CompareOp::Gt:
      return a > b && !eq;
    case CompareOp::Ge:
      return a > b || eq;
  }
  return false;
}

bool textOrder(const std::string& a, CompareOp op, const std::string& b) {
  int c = a.compare(b);
  switch (op) {
    case CompareOp::Eq:
      return c == 0;
    case CompareOp::Ne:
      return c != 0;
    case CompareOp::Lt:
      return c < 0;
    case CompareOp::Le:
      return c <= 0;
    case CompareOp::Gt:
      return c > 0;
    case CompareOp::Ge:
      return c >= 0;
  }
  return false;
}

std::string jumpTo(Clip& c, const Value& v) {
  if (isText(v)) {
    const auto& label = std::get<std::string>(v);
    if (c.frameOf(label) == 0) return "the clip has no label '" + label + "'";
    c.gotoAndStop(label);
    return {};
  }
  double f = toNumber(v);
  // Fractions and NaN fail the floor test, and the range is checked before the cast below, so a
  // huge number is refused instead of overflowing int.
  if (f != std::floor(f) || f < 1 || f > c.totalFrames()) {
    return "frame " + toText(v) + " is not within 1.." + std::to_string(c.totalFrames());
  }
  c.gotoAndStop(static_cast<int>(f));
  return {};
}

}  // namespace

std::optional<Value> readProperty(const DisplayObject& o, std::string_view prop) {
  if (const auto* p = numberProp(prop)) return (o.*(p->get))();
  if (prop == "visible") return o.visible();
  if (prop == "onstage") return o.onStage();
  if (prop == "frame" || prop == "label") {
    const auto* c = dynamic_cast<const Clip*>(&o);
    if (!c) return std::nullopt;
    if (prop == "frame") return static_cast<double>(c->currentFrame());
    return c->currentLabel();
  }
  if (prop == "text") {
    const auto* t = dynamic_cast<const TextField*>(&o);
    if (!t) return std::nullopt;
    return t->text();
  }
  return o.field(prop);
}

std::string writeProperty(DisplayObject& o, std::string_view prop, const Value& v) {
  if (const auto* p = numberProp(prop)) {
    if (!isNumber(v)) return std::string(prop) + " takes a number";
    (o.*(p->set))(std::get<double>(v));
    return {};
  }
  if (prop == "visible") {
    if (isText(v)) return "visible takes true or false";
    o.setVisible(toNumber(v) != 0);
    return {};
  }
  if (prop == "onstage") return "onstage cannot be set";
  if (prop == "frame" || prop == "label") {
    auto* c = dynamic_cast<Clip*>(&o);
    if (!c) return "the object has no timeline";
    if (prop == "label" && !isText(v)) return "label takes a label name";
    // The value's type decides how to jump, so `frame` also accepts a label's text, while `label`
    // has refused numbers above.
    return jumpTo(*c, v);
  }
  if (prop == "text") {
    auto* t = dynamic_cast<TextField*>(&o);
    if (!t) return "the object is not a text field";
    t->setText(toText(v));
    return {};
  }
  if (!o.setField(prop, v)) return "the object has no field '" + std::string(prop) + "'";
  return {};
}

bool compareValues(const Value& got, CompareOp op, const Value& want) {
  // A wanted text forces text order even when both sides look like numbers: "10" is less than "9"
  // here.
  if (isText(want)) return textOrder(toText(got), op, std::get<std::string>(want));
  if (isText(got)) {
    const auto& text = std::get<std::string>(got);
    // A text that spells a number is compared as one against a number or boolean: "007" equals 7,
    // while "abc" falls through to text order.
    if (auto d = numberIn(text)) return numericOrder(*d, op, toNumber(want));
    return textOrder(text, op, toText(want));
  }
  return numericOrder(toNumber(got), op, toNumber(want));
}

std::string formatValue(const Value& v) {
  if (!isText(v)) return toText(v);
  const auto& s = std::get<std::string>(v);
  // The text true, or 12, would read back as a boolean or a number, so it is quoted to show that a
  // text was read.
  bool plain = !s.empty() && s != "true" && s != "false" && !numberIn(s);
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '"' || c == '#' || c == '\\' || c == '\n' || c == '\r') plain = false;
  }
  if (plain) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace velmora
