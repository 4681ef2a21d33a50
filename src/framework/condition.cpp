/*
 * Parses short texts such as "!a & n >= 3" into terms and evaluates them against an Exec.
 * parseCondition cuts at each "&", strips a leading "!", then tries a view list, a comparison and
 * last a plain flag name. It reads no further terms once an error is set. Condition::holds reads
 * the state of the moment and stops at the first term that fails.
 */
#include "framework/condition.h"

#include <algorithm>
#include <charconv>

#include "framework/level_scene.h"
#include "platform/clip.h"

namespace velmora {

namespace {

// Strips spaces only; tabs and line breaks stay part of the term.
std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool compare(double a, Condition::Op op, double b) {
  switch (op) {
    case Condition::Op::Eq:
      return a == b;
    case Condition::Op::Ne:
      return a != b;
    case Condition::Op::Lt:
      return a < b;
    case Condition::Op::Le:
      return a <= b;
    case Condition::Op::Gt:
      return a > b;
    case Condition::Op::Ge:
      return a >= b;
  }
  return false;
}

// Splits "lhs OP number"; false when there is no operator.
bool splitComparison(std::string_view term, std::string_view& lhs, Condition::Op& op, double& value,
                     std::string* error) {
  // The two-character operators must come first: were "<" tried before "<=", "n<=3" would split
  // into "n" and "=3", which is not a number.
  static constexpr std::pair<std::string_view, Condition::Op> kOps[] = {
      {"==", Condition::Op::Eq}, {"!=", Condition::Op::Ne}, {"<=", Condition::Op::Le},
      {">=", Condition::Op::Ge}, {"<", Condition::Op::Lt},  {">", Condition::Op::Gt}};
  for (auto& [text, o] : kOps) {
    size_t at = term.find(text);
    // An operator with nothing to its left does not count, so "<3" is passed on and read as a flag
    // name.
    if (at == std::string_view::npos || at == 0) continue;
    lhs = trim(term.substr(0, at));
    std::string_view rhs = trim(term.substr(at + text.size()));
    auto [end, ec] = std::from_chars(rhs.data(), rhs.data() + rhs.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked as well: "3x"
    // is refused. The split still returns true then, with error set.
    if (ec != std::errc() || end != rhs.data() + rhs.size())
      *error = "\"" + std::string(rhs) + "\" is not a number";
    op = o;
    return true;
  }
  return false;
}

}  // namespace

bool LevelNames::hasLabel(std::string_view l) const {
  return std::find(labels.begin(), labels.end(), l) != labels.end();
}

bool LevelNames::hasList(std::string_view l) const {
  return std::find(lists.begin(), lists.end(), l) != lists.end();
}

Condition parseCondition(std::string_view text, const LevelNames* names, std::string* error) {
  Condition c;
  c.text = std::string(text);
  std::string_view rest = text;
  // The caller must pass an empty error; otherwise no term is read, and a condition without terms
  // always holds.
  while (error->empty()) {
    size_t amp = rest.find('&');
    std::string_view term = trim(rest.substr(0, amp));
    if (term.empty()) {
      // A blank text is valid and yields no terms, while "a &" or "a && b" has an empty term and
      // is an error.
      if (!trim(text).empty()) *error = "an empty term in \"" + std::string(text) + "\"";
      break;
    }
    Condition::Term t;
    if (term.front() == '!') {
      t.negate = true;
      term = trim(term.substr(1));
    }
    std::string_view lhs;
    if (term.substr(0, 5) == "view(" && term.back() == ')') {
      t.kind = Condition::Kind::View;
      // Drops the five characters of "view(" and the closing bracket: "view(s1|s3)" has 11
      // characters, so 5 are kept, "s1|s3".
      std::string_view list = term.substr(5, term.size() - 6);
      while (!list.empty()) {
        size_t bar = list.find('|');
        std::string label(trim(list.substr(0, bar)));
        if (names && !names->hasLabel(label)) *error = "unknown view label \"" + label + "\"";
        t.views.push_back(label);
        list = bar == std::string_view::npos ? std::string_view() : list.substr(bar + 1);
      }
    } else if (splitComparison(term, lhs, t.op, t.value, error)) {
      if (lhs.substr(0, 6) == "frame(" && lhs.back() == ')') {
        t.kind = Condition::Kind::Frame;
        // Six characters go in front and one behind: "frame(door)" has 11, which leaves the 4 of
        // "door".
        t.target = parseTarget(lhs.substr(6, lhs.size() - 7), error);
      } else {
        t.kind = Condition::Kind::Field;
        t.name = std::string(lhs);
        // A comparison may name a flag as well as a field; only a name that is neither is refused.
        if (names && names->field(t.name) < 0 && names->flag(t.name) < 0) {
          *error = "unknown field \"" + t.name + "\"";
        }
      }
    } else {
      t.kind = Condition::Kind::Flag;
      t.name = std::string(term);
      if (names && names->flag(t.name) < 0) *error = "unknown flag \"" + t.name + "\"";
    }
    c.terms.push_back(std::move(t));
    if (amp == std::string_view::npos) break;
    rest = rest.substr(amp + 1);
  }
  return c;
}

std::vector<std::string> conditionNames(const Condition& c) {
  std::vector<std::string> out;
  for (auto& t : c.terms) {
    // Field names are returned along with flags, and repeats are kept. Frame and view terms have
    // no name and drop out.
    if (!t.name.empty()) out.push_back(t.name);
  }
  return out;
}

bool Condition::holds(const Exec& e) const {
  for (const Term& t : terms) {
    bool ok = false;
    switch (t.kind) {
      case Kind::Flag:
        ok = e.level && e.level->flag(t.name);
        break;
      case Kind::Field:
        ok = e.level && compare(e.level->number(t.name), t.op, t.value);
        break;
      case Kind::Frame: {
        auto* clip = dynamic_cast<Clip*>(resolve(t.target, e));
        ok = clip && compare(clip->currentFrame(), t.op, t.value);
        break;
      }
      case Kind::View:
        ok = e.level && std::find(t.views.begin(), t.views.end(), e.level->currentLabel()) != t.views.end();
        break;
    }
    // Fails when the result equals the negation. Without a level a flag reads as false, so "flag"
    // fails but "!flag" holds; a missing frame target works the same way.
    if (ok == t.negate) return false;
  }
  return true;
}

}  // namespace velmora
