#pragma once
// The door keypad of level 1 (the view "zs7"): digit keys `b0` to `b9`, the clear key `b12`,
// the dead key `b11` and the display `passWordTxt`, with the step flags `codeStep1` to
// `codeStep6` kept on the level. Content: {"kind": "level1Keypad", "code": [d1, ..., d6]}; the
// clue art that shows the code sits next to it in the level's library.
//
// The rule that is easy to break: each showing of the keypad view is a fresh entry (this clip
// is created anew, its display empty, and it clears the step flags); the check 300 ms after a
// key reads the state of its own moment and does nothing once the view has been left.
#include <nlohmann/json.hpp>

#include "levels/level1/keypad_rules.h"
#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora {

class Keypad : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "level1Keypad";
  static constexpr int kCheckMs = 300;
  static constexpr const char* kGate = "dummyVar13";
  static constexpr const char* kAccepted = "d23";
  static constexpr const char* kLatch = "dummyVar14";
  static constexpr const char* kDoorView = "zs8";

  Keypad(SymbolPtr symbol, KeypadRules rules);
  static KeypadRules read(const nlohmann::json& params, const ValidationContext& ctx);
  static std::vector<std::string> flags();

  // `passWordFunc`, `otherPasswordFunc`, `finalPassWordFunc`.
  void passWordFunc(Event& e);
  void otherPasswordFunc(Event& e);
  void finalPassWordFunc();

 protected:
  void created() override;

 private:
  KeypadEntry load() const;
  void store(const KeypadEntry& e);
  KeypadRules rules_;
};

}  // namespace velmora
