/*
 * Converts between instance names and the numbers in them. A name that does not fit gives 0 or an
 * empty list instead of an error. membersOf builds on the strict memberNumber, while
 * expandNameRange uses the laxer numberAfter, which lets leading zeros through.
 */
#include "framework/names.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace velmora {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int numberAfter(std::string_view name, size_t prefixLength) {
  if (name.size() <= prefixLength) return 0;
  std::string_view digits = name.substr(prefixLength);
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The number must run to the end of the name: with prefix length 3, "obj7" gives 7, but "obj7a"
  // stops at the "a" and gives 0. Overflow and a minus sign end here too.
  if (ec != std::errc() || end != digits.data() + digits.size() || n < 0) return 0;
  return n;
}

int memberNumber(std::string_view name, std::string_view prefix) {
  // Cheap refusals first: a bar's pass asks this of every child for every member family.
  size_t p = prefix.size();
  // At most ten digits pass, so the int64_t sum below cannot overflow and one range test at the
  // end is enough.
  if (name.size() <= p || name.size() > p + 10 || name[p] < '1' || name[p] > '9') return 0;
  if (name.substr(0, p) != prefix) return 0;
  int64_t n = 0;
  for (char c : name.substr(p)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= INT32_MAX ? static_cast<int>(n) : 0;
}

std::vector<DisplayObject::Ptr> membersOf(const DisplayObject* parent, std::string_view prefix, int count) {
  std::vector<DisplayObject::Ptr> out(static_cast<size_t>(std::max(count, 0)) + 1);
  if (!parent) return out;
  for (auto& c : parent->children()) {
    int k = memberNumber(c->name(), prefix);
    // The first child with a number keeps the slot; later duplicates are ignored.
    if (k >= 1 && k <= count && !out[static_cast<size_t>(k)]) out[static_cast<size_t>(k)] = c;
  }
  return out;
}

std::string lastLink(std::string_view path) {
  size_t dot = path.rfind('.');
  return std::string(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

std::vector<std::string> expandNameRange(std::string_view entry) {
  size_t dots = entry.find("..");
  if (dots == std::string_view::npos) return {std::string(entry)};
  std::string_view first = entry.substr(0, dots);
  std::string_view last = entry.substr(dots + 2);
  size_t cut = first.size();
  while (cut > 0 && isDigit(first[cut - 1])) --cut;
  std::string_view prefix = first.substr(0, cut);
  // Both ends must repeat the prefix: "n1..n3" passes, "n1..3" gives an empty list.
  if (cut == first.size() || last.substr(0, prefix.size()) != prefix) return {};
  int from = numberAfter(first, cut);
  int to = numberAfter(last, prefix.size());
  if (to < from || to - from > 1000 || (to == 0 && last.size() == prefix.size())) return {};
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) out.push_back(std::string(prefix) + std::to_string(k));
  return out;
}

}  // namespace velmora
