#pragma once
// The door code of level 1 as progress through six ordered steps, not as one stored value: a
// digit of the code sets its step when the step before it is set (the first digit always sets
// step 1), a digit outside the code clears every step, and an entry is accepted when the last
// step is set and the display holds exactly six characters.
//
// The rule that is easy to break: a digit of the code typed out of order changes nothing; it
// neither sets its step nor clears the others.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct KeypadEntry {
  std::string display;
  std::array<bool, 6> steps{};
};

class KeypadRules {
 public:
  static constexpr size_t kLength = 6;

  // Six distinct digits 0..9; nullopt otherwise.
  static std::optional<KeypadRules> make(const std::vector<int>& code);

  void press(KeypadEntry& e, int digit) const;
  static void clear(KeypadEntry& e);
  bool accepts(const KeypadEntry& e, bool gate) const;
  const std::array<int, kLength>& code() const { return code_; }

 private:
  explicit KeypadRules(std::array<int, kLength> code) : code_(code) {}
  std::array<int, kLength> code_;
};

}  // namespace velmora
