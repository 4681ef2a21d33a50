/*
 * Maps member names such as `timeCount3` to a field of one level's record, for reading and
 * writing. Both directions use familyMember(), whose range check is what makes the at() calls here
 * unable to throw.
 */
#include "shell/level_records.h"

#include <charconv>
#include <cmath>

namespace velmora {

std::optional<int> familyMember(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  if (digits.front() == '0') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Parsing stops at the first character that is not a digit, so "sec3x" leaves `end` short and is
  // refused. A minus sign does parse, and the range check then turns "sec-3" away.
  if (ec != std::errc() || end != digits.data() + digits.size() || !isLevelNumber(n)) return std::nullopt;
  return n;
}

namespace {

// Whole numbers of a scenario or the store; texts and non-finite values are not.
std::optional<int64_t> wholeNumber(const Value& v) {
  if (!isNumber(v)) return std::nullopt;
  double d = std::get<double>(v);
  // Up to this bound, just under 2^53, a double holds whole numbers exactly and the cast cannot
  // overflow. Fractions are cut toward zero: 2.9 becomes 2.
  if (!std::isfinite(d) || std::fabs(d) > 9.0e15) return std::nullopt;
  return static_cast<int64_t>(d);
}

}  // namespace

std::optional<Value> LevelRecords::field(std::string_view name) const {
  if (name == "selectCnt") return selectCnt;
  if (auto n = familyMember(name, "timeCount")) return static_cast<double>(at(*n).timeCount);
  if (auto n = familyMember(name, "gameScore")) return static_cast<double>(at(*n).gameScore);
  if (auto n = familyMember(name, "tId")) return static_cast<double>(at(*n).tId);
  if (auto n = familyMember(name, "min")) return at(*n).min;
  if (auto n = familyMember(name, "sec")) return at(*n).sec;
  return std::nullopt;
}

bool LevelRecords::setField(std::string_view name, const Value& value) {
  if (name == "selectCnt") {
    if (!isNumber(value) || !std::isfinite(std::get<double>(value))) return false;
    selectCnt = std::get<double>(value);
    return true;
  }
  if (auto n = familyMember(name, "timeCount")) {
    auto v = wholeNumber(value);
    // A refused value leaves the old count in place.
    if (v) at(*n).timeCount = *v;
    return v.has_value();
  }
  if (auto n = familyMember(name, "gameScore")) {
    auto v = wholeNumber(value);
    if (v) at(*n).gameScore = *v;
    return v.has_value();
  }
  // The comma assigns first and then yields true.
  if (auto n = familyMember(name, "min")) return at(*n).min = toText(value), true;
  if (auto n = familyMember(name, "sec")) return at(*n).sec = toText(value), true;
  return false;
}

}  // namespace velmora
