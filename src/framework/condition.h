#pragma once
// Tests on level state written as short texts: terms joined by "&", each one of
//   flag  !flag  field OP n  frame(target) OP n  view(s1|s3)  !view(s1)
// with OP one of == != < <= > >=. A test is read once at load time and evaluated at its moment.
//
// The rule that is easy to break: a test reads state when it runs, never earlier; tests of a
// restore see the flags that earlier tests of the same restore have just set.
#include <string>
#include <string_view>
#include <vector>

#include "framework/level_names.h"
#include "framework/target.h"

namespace velmora {

struct Condition {
  enum class Kind { Flag, Field, Frame, View };
  enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
  struct Term {
    Kind kind = Kind::Flag;
    bool negate = false;
    std::string name;  // flag or field
    Target target;     // Kind::Frame
    Op op = Op::Ne;
    double value = 0;
    std::vector<std::string> views;
  };
  std::vector<Term> terms;  // all must hold; none: always holds
  std::string text;

  bool holds(const Exec& e) const;
};

// `names` may be null (no checks of names). On failure `error` is set.
Condition parseCondition(std::string_view text, const LevelNames* names, std::string* error);
// Flag names that a condition reads (for checks done across symbols).
std::vector<std::string> conditionNames(const Condition& c);

}  // namespace velmora
