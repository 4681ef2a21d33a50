#pragma once
// A loosely typed value: what scenario scripts read and write on the root, a level or a clip
// (flags, counters, texts). Numbers are doubles so that game integers and scores both fit.
#include <string>
#include <variant>

namespace velmora {

using Value = std::variant<bool, double, std::string>;

inline bool isNumber(const Value& v) { return std::holds_alternative<double>(v); }
inline bool isBool(const Value& v) { return std::holds_alternative<bool>(v); }
inline bool isText(const Value& v) { return std::holds_alternative<std::string>(v); }

// Numbers and booleans read as numbers (true is 1); texts read as 0.
double toNumber(const Value& v);
// The value as a scenario would print it: integers without a decimal point.
std::string toText(const Value& v);

}  // namespace velmora
