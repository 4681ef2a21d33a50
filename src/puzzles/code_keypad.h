#pragma once
// A code keypad: digit keys g0..g9 append their digit to the entry field up to `length` digits;
// after every key the whole entry is compared with `code`, and a match solves at once (the
// row's solved flags, consume step and move-on). The clear key empties the entry, but only
// once a digit key has been pressed since the keypad appeared. Each appearance starts empty.
// Content: {"kind": "codeKeypad", "code": "472", "length": 3, "key": "g", "clear": "clear_mc",
// "text": "swp_txt", ...the member's row}.
//
// The rule that is easy to break: the comparison runs after every key, full entry or not, so a
// code shorter than `length` opens as soon as it is typed, and keys past `length` add nothing.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora {

class CodeKeypad : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "codeKeypad";

  explicit CodeKeypad(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);

  const std::string& entry() const { return entry_; }

 protected:
  void created() override;

 private:
  void pressKey(Event& e);
  void pressClear(Event& e);
  void showEntry();

  std::string code_, keyPrefix_ = "g", clear_ = "clear_mc", text_ = "swp_txt";
  size_t length_ = 3;
  std::string entry_;
  bool solved_ = false;
  SolveEffects row_;
};

}  // namespace velmora
