/*
 * Runs a keypad whose entry lives outside the object: the text in the display field, the step
 * progress in flags on the level. Each key press loads that entry, lets KeypadRules change it,
 * stores it back and schedules a check. The check loads the entry again and, if it is accepted,
 * sets the level's flags and moves the level to the door view.
 */
#include "levels/level1/keypad.h"

#include <utility>

#include "framework/names.h"
#include "levels/level1/level1_host.h"
#include "platform/shape.h"

namespace velmora {

namespace {
std::string stepName(size_t k) { return "codeStep" + std::to_string(k + 1); }
}  // namespace

Keypad::Keypad(SymbolPtr symbol, KeypadRules rules)
    : PuzzleWidget(std::move(symbol)), rules_(std::move(rules)) {}

KeypadRules Keypad::read(const nlohmann::json& params, const ValidationContext& ctx) {
  ctx.allowKeys(params, {"code"});
  if (!params.contains("code") || !params["code"].is_array())
    ctx.fail("\"code\" must be a list of six digits");
  std::vector<int> code;
  for (auto& d : params["code"]) {
    if (!d.is_number_integer()) ctx.at("code").fail("must hold whole numbers");
    code.push_back(d.get<int>());
  }
  auto rules = KeypadRules::make(code);
  if (!rules) ctx.at("code").fail("must be six distinct digits 0 to 9");
  return *rules;
}

// Names the level flags used here: the three fixed ones, then codeStep1 to codeStep6.
std::vector<std::string> Keypad::flags() {
  std::vector<std::string> out{kGate, kAccepted, kLatch};
  for (size_t k = 0; k < KeypadRules::kLength; ++k) out.push_back(stepName(k));
  return out;
}

void Keypad::created() {
  // A fresh entry: a shown display that is empty must not hide steps still standing.
  KeypadEntry fresh;
  store(fresh);
  for (int d = 0; d <= 9; ++d) {
    if (auto key = child("b" + std::to_string(d))) {
      key->setHandCursor(true);
      key->on(EventType::Click, this, &Keypad::passWordFunc);
    }
  }
  // Shows the hand cursor like the other keys but gets no click handler.
  if (auto dead = child("b11")) dead->setHandCursor(true);
  if (auto clearKey = child("b12")) {
    clearKey->setHandCursor(true);
    clearKey->on(EventType::Click, this, &Keypad::otherPasswordFunc);
  }
}

KeypadEntry Keypad::load() const {
  KeypadEntry e;
  if (auto t = childAs<TextField>("passWordTxt")) e.display = t->text();
  DisplayObject::Ptr lvl = level();
  // Steps count from 0 here and from 1 in the flag names: steps[0] is codeStep1.
  for (size_t k = 0; k < KeypadRules::kLength; ++k) e.steps[k] = level1::flag(lvl.get(), stepName(k));
  return e;
}

void Keypad::store(const KeypadEntry& e) {
  if (auto t = childAs<TextField>("passWordTxt")) t->setText(e.display);
  DisplayObject::Ptr lvl = level();
  for (size_t k = 0; k < KeypadRules::kLength; ++k) level1::setFlag(lvl.get(), stepName(k), e.steps[k]);
}

void Keypad::passWordFunc(Event& e) {
  int digit = numberAfter(e.currentTarget->name(), 1);
  // Only a two-character name such as "b7" is a digit key; "b12" has three and is ignored.
  if (e.currentTarget->name().size() != 2) return;
  KeypadEntry entry = load();
  rules_.press(entry, digit);
  store(entry);
  // Quick presses leave several checks pending, and each one judges the entry as it stands when it
  // runs.
  after(kCheckMs, [this] { finalPassWordFunc(); });
}

void Keypad::otherPasswordFunc(Event&) {
  KeypadEntry entry = load();
  KeypadRules::clear(entry);
  store(entry);
}

void Keypad::finalPassWordFunc() {
  if (!onStage()) return;
  DisplayObject::Ptr lvl = level();
  if (!lvl || !rules_.accepts(load(), level1::flag(lvl.get(), kGate))) return;
  level1::setFlag(lvl.get(), kAccepted);
  if (!level1::flag(lvl.get(), kLatch)) level1::setFlag(lvl.get(), kLatch);
  // The jump comes last, so whatever runs on arrival at the door view already finds the flags set.
  if (auto c = std::dynamic_pointer_cast<Clip>(lvl)) c->gotoAndStop(std::string_view(kDoorView));
}

}  // namespace velmora
