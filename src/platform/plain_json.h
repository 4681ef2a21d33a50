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
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora {

// True with `out` set when `text` is one plain JSON value (surrounded by blanks and comments).
bool readPlainJson(std::string_view text, int maxDepth, nlohmann::json& out);

// One member of an object, its value still text.
struct PlainMember {
  std::string key;
  std::string_view value;  // from its first character to its last, without blanks around it
};

// True with `out` set (in the text's order) when `text` is one plain JSON object (surrounded
// by blanks and comments) with no duplicate keys; when its member `nestedKey` is an object, its
// members go to `nested` alike. The values are only cut out, not read: when readPlainJson reads
// each of them (as deep as they stand, one level less for each object they are in), the whole
// text is plain and reads as those values; when it gives up on any, so would the whole text.
bool splitPlainObject(std::string_view text, std::vector<PlainMember>& out, std::string_view nestedKey = {},
                      std::vector<PlainMember>* nested = nullptr);

// True with `out` set (in order) when `text` is one plain JSON array (surrounded by blanks and
// comments), its items only cut out as splitPlainObject cuts out values, with the same promise:
// read each with readPlainJson (one level less than the array stands), and the whole text is
// plain and reads as those items exactly when every item does.
bool splitPlainArray(std::string_view text, std::vector<std::string_view>& out);

}  // namespace velmora
