#pragma once
// A quick reader for well-formed library JSON: what authors write nearly always (objects,
// arrays, texts with the simple escapes, plain numbers, comments, at most `maxDepth` nested
// containers, no duplicate keys) read straight into a value, without the general parser's
// per-event bookkeeping.
//
// The rule that is easy to break: it either reads exactly what the general parser would, or
// gives up; it never reports. Anything unusual or wrong (a \u escape, an exponent too large, a
// duplicate key, bad UTF-8, a syntax error) makes it return false, and the caller then runs the
// general parser, which names the problem. So it may accept less than the general parser, never
// more, and never something different.
#include <string_view>

#include <nlohmann/json.hpp>

namespace velmora {

// True with `out` set when `text` is one plain JSON value (surrounded by blanks and comments).
bool readPlainJson(std::string_view text, int maxDepth, nlohmann::json& out);

}  // namespace velmora
