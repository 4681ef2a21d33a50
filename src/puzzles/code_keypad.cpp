/*
 * Collects digits from key presses, shows them in a text field and runs the solve effects when
 * they equal the code. The constructor reads the parameters, and created empties the entry and
 * wires the digit keys. From then on pressKey and pressClear change entry_ and redraw it through
 * showEntry, until solved_ makes both of them return at once.
 */
#include "puzzles/code_keypad.h"

#include <algorithm>

#include "platform/shape.h"
#include "puzzles/puzzle_params.h"

namespace velmora {

namespace pp = puzzle_params;

namespace {

std::vector<std::string> keyNames(const std::string& prefix) {
  std::vector<std::string> out;
  for (int d = 0; d <= 9; ++d) out.push_back(partName(prefix, d));
  return out;
}

}  // namespace

CodeKeypad::CodeKeypad(SymbolPtr symbol) : PuzzleWidget(symbol) {
  if (!symbol) return;
  const auto& p = symbol->params;
  code_ = pp::textOr(p, "code", "");
  length_ = static_cast<size_t>(pp::intOr(p, "length", 3));
  keyPrefix_ = pp::textOr(p, "key", "g");
  clear_ = pp::textOr(p, "clear", "clear_mc");
  text_ = pp::textOr(p, "text", "swp_txt");
  row_ = pp::readRow(p);
}

void CodeKeypad::check(const nlohmann::json& params, const ValidationContext& ctx) {
  pp::allowFamilyKeys(params, ctx, {"code", "length", "key", "clear", "text"});
  int length = params.contains("length") ? pp::checkInt(params, "length", 1, 9, ctx) : 3;
  const auto* code = params.is_object() && params.contains("code") ? &params.at("code") : nullptr;
  if (!code || !code->is_string()) ctx.at("code").fail("needs a text of digits");
  const std::string digits = code->get<std::string>();
  // A code may be shorter than the length but not longer, since keys past the length add nothing
  // and a longer code could never be matched: with length 3, "47" passes and "4721" fails.
  if (digits.empty() || static_cast<int>(digits.size()) > length ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    ctx.at("code").fail("needs 1 to \"length\" digits, got \"" + digits + "\"");
  auto parts = keyNames(pp::textOr(params, "key", "g"));
  parts.push_back(pp::textOr(params, "clear", "clear_mc"));
  parts.push_back(pp::textOr(params, "text", "swp_txt"));
  pp::checkParts(parts, ctx);
}

void CodeKeypad::created() {
  entry_.clear();
  showEntry();
  if (auto text = child(text_)) text->setPointerEnabled(false);
  for (const auto& name : keyNames(keyPrefix_)) {
    if (auto key = child(name)) wire(*key, &CodeKeypad::pressKey);
  }
}

void CodeKeypad::pressKey(Event& e) {
  if (solved_) return;
  if (auto clear = child(clear_)) wire(*clear, &CodeKeypad::pressClear);  // the first key arms it
  const std::string& name = e.currentTarget->name();
  if (entry_.size() < length_ && name.size() > keyPrefix_.size()) {
    // The digit is whatever follows the prefix in the pressed key's name, so with prefix "g" the
    // key "g7" adds "7".
    entry_ += name.substr(keyPrefix_.size());
    showEntry();
  }
  // A full entry is compared again on a further key, so a right code typed before the gate held
  // can still solve once it does.
  if (entry_ != code_ || !allSet(row_.gate)) return;
  // Set before the effects run, so a press arriving during or after them does nothing.
  solved_ = true;
  runSolve(row_);
}

void CodeKeypad::pressClear(Event&) {
  if (solved_) return;
  entry_.clear();
  showEntry();
}

void CodeKeypad::showEntry() {
  if (auto text = std::dynamic_pointer_cast<TextField>(child(text_))) text->setText(entry_);
}

}  // namespace velmora
