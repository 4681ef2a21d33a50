/*
 * Checks a six-digit code once in make, then judges key presses against it. The entry is passed in
 * by the caller, so the rules object holds nothing but the code.
 */
#include "levels/level1/keypad_rules.h"

#include <algorithm>

namespace velmora {

std::optional<KeypadRules> KeypadRules::make(const std::vector<int>& code) {
  if (code.size() != kLength) return std::nullopt;
  std::array<int, kLength> c{};
  for (size_t i = 0; i < kLength; ++i) {
    if (code[i] < 0 || code[i] > 9) return std::nullopt;
    // Searches only the digits before i: in 4, 1, 4 the last one finds the first. Without repeats,
    // press can map a digit to one step.
    if (std::find(code.begin(), code.begin() + static_cast<long>(i), code[i]) !=
        code.begin() + static_cast<long>(i)) {
      return std::nullopt;
    }
    c[i] = code[i];
  }
  return KeypadRules(c);
}

void KeypadRules::press(KeypadEntry& e, int digit) const {
  e.display += std::to_string(digit);
  auto at = std::find(code_.begin(), code_.end(), digit);
  if (at == code_.end()) {
    e.steps.fill(false);
    return;
  }
  size_t k = static_cast<size_t>(at - code_.begin());
  if (k == 0 || e.steps[k - 1]) e.steps[k] = true;
}

void KeypadRules::clear(KeypadEntry& e) {
  e.display.clear();
  e.steps.fill(false);
}

bool KeypadRules::accepts(const KeypadEntry& e, bool gate) const {
  // A code digit typed out of order keeps the steps but lengthens the display, so seven characters
  // fail even with the last step set.
  return gate && e.steps[kLength - 1] && e.display.size() == kLength;
}

}  // namespace velmora
