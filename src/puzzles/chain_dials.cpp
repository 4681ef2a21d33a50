/*
 * Decides what a completed needle chain means for three kinds of dial built on ChainDial. Each
 * constructor reads the parameters that the matching check() validates, and the overridden hooks
 * then do the judging when a chain completes or the needle is let go. A sweep dial solves straight
 * from the release, a wheel counts turns in itself, and a safe dial counts them in its level and
 * needs a further press on its knob. All three end in solveAfter(), which is given the solve call
 * with the member's row.
 */
#include "puzzles/chain_dials.h"

#include <string>

#include "platform/shape.h"
#include "puzzles/puzzle_params.h"

namespace velmora {

namespace pp = puzzle_params;

namespace {

// Does nothing when the object is null or is not a text field.
void showNumber(const DisplayObject::Ptr& o, int n) {
  if (auto text = std::dynamic_pointer_cast<TextField>(o)) {
    text->setText(std::to_string(n));
    text->setVisible(true);
  }
}

}  // namespace

// --- sweep dials -----------------------------------------------------------------------------

SweepDial::SweepDial(SymbolPtr symbol) : ChainDial(symbol) {
  if (symbol) row_ = pp::readRow(symbol->params);
}

void SweepDial::check(const nlohmann::json& params, const ValidationContext& ctx) {
  pp::allowFamilyKeys(params, ctx, {"chain", "offset", "needle", "hit"});
  checkChain(params, ctx, 10);
}

void SweepDial::needleReleased(size_t i) {
  bool complete = count() == static_cast<int>(chain().size());
  // The chain may have been completed earlier in the drag; what counts is that the needle is on
  // the last marker when released.
  if (complete && touches(i, chain().back()) && allSet(row_.gate)) {
    solveAfter(kSolveMs, [this] { runSolve(row_); });
  }
}

// --- turn-count wheels ------------------------------------------------------------------------

TurnWheel::TurnWheel(SymbolPtr symbol) : ChainDial(symbol) {
  if (!symbol) return;
  row_ = pp::readRow(symbol->params);
  target_ = pp::intOr(symbol->params, "target", 0);
  text_ = pp::textOr(symbol->params, "text", text_);
}

void TurnWheel::check(const nlohmann::json& params, const ValidationContext& ctx) {
  pp::allowFamilyKeys(params, ctx, {"chain", "offset", "needle", "hit", "target", "text"});
  pp::refuseGate(params, ctx);
  checkChain(params, ctx, 7);
  pp::checkInt(params, "target", 0, 9, ctx);
  pp::checkParts({pp::textOr(params, "text", "ft_txt1")}, ctx);
}

void TurnWheel::chainCompleted() {
  // The chain starts again from nothing for the next turn, while the turns add up in cut1_.
  setCount(0);
  ++cut1_;
  showNumber(child(text_), cut1_);
}

void TurnWheel::needleReleased(size_t) {
  // The turns must equal the target exactly: with a target of 3, a release after 4 turns does
  // nothing.
  if (cut1_ != target_) return;
  if (auto text = child(text_)) text->setVisible(true);
  setCount(0);
  solveAfter(kSolveMs, [this] { runSolve(row_); });
}

// --- safe dials -------------------------------------------------------------------------------

SafeDial::SafeDial(SymbolPtr symbol) : ChainDial(symbol) {
  if (!symbol) return;
  const auto& p = symbol->params;
  row_ = pp::readRow(p);
  counter_ = pp::textOr(p, "counter", "");
  targetList_ = pp::textOr(p, "targetList", "");
  targetIndex_ = static_cast<size_t>(pp::intOr(p, "targetIndex", 0));
  text_ = pp::textOr(p, "text", "");
  reset_ = pp::textOr(p, "reset", reset_);
  knob_ = pp::textOr(p, "knob", knob_);
}

void SafeDial::check(const nlohmann::json& params, const ValidationContext& ctx) {
  pp::allowFamilyKeys(
      params, ctx,
      {"chain", "offset", "needle", "hit", "counter", "targetList", "targetIndex", "text", "reset", "knob"});
  checkChain(params, ctx, 13);
  // These three have no default name, unlike the reset button and the knob, so the content has to
  // give each of them.
  for (auto key : {"counter", "targetList", "text"}) {
    if (pp::checkNames(params, key, ctx).size() != 1)
      ctx.fail("needs one name at \"" + std::string(key) + "\"");
  }
  pp::checkInt(params, "targetIndex", 0, 99, ctx);
  pp::checkParts({pp::textOr(params, "reset", "reset_but"), pp::textOr(params, "knob", "bigc")}, ctx);
}

std::vector<LevelNameUse> SafeDial::levelNames(const nlohmann::json& params) {
  return {{LevelNameUse::Kind::Field, "counter", pp::textOr(params, "counter", "")},
          {LevelNameUse::Kind::List, "targetList", pp::textOr(params, "targetList", "")},
          {LevelNameUse::Kind::Path, "text", pp::textOr(params, "text", "")}};
}

void SafeDial::created() {
  ChainDial::created();
  if (auto reset = part(reset_)) wire(*reset, &SafeDial::pressReset);
}

// Without a level or the field the count is 0, and a field holding text also reads as 0.
int SafeDial::turnCount() const {
  auto lvl = level();
  auto v = lvl ? lvl->field(counter_) : std::nullopt;
  return v ? static_cast<int>(toNumber(*v)) : 0;
}

bool SafeDial::countMatchesTarget() const {
  auto lvl = level();
  auto* lists = dynamic_cast<PuzzleLevel*>(lvl.get());
  if (!lists) return false;
  auto target = lists->listEntry(targetList_, targetIndex_);
  return target && *target == static_cast<double>(turnCount());
}

DisplayObject::Ptr SafeDial::textField() const {
  auto lvl = level();
  return lvl ? lvl->find(text_) : nullptr;
}

// The knob's listener is itself the armed state; no separate flag is kept that could disagree with
// it.
bool SafeDial::armed() const {
  auto knob = part(knob_);
  return knob && knob->hasListener(EventType::MouseDown, memberKey(this, &SafeDial::pressKnob));
}

void SafeDial::needleReleased(size_t i) {
  bool complete = count() == static_cast<int>(chain().size());
  if (!complete || !touches(i, chain().back()) || !allSet(row_.gate)) return;
  auto lvl = level();
  if (!lvl) return;
  setCount(0);
  int turns = turnCount() + 1;
  // Stored before the comparison below, because countMatchesTarget() reads the count back from the
  // level.
  lvl->setField(counter_, static_cast<double>(turns));
  showNumber(textField(), turns);
  if (countMatchesTarget()) {
    if (auto knob = part(knob_)) knob->on(EventType::MouseDown, this, &SafeDial::pressKnob);
  }
}

void SafeDial::pressKnob(Event&) {
  // Compared again because the listener stays on the knob after the count moves on: armed at 3
  // turns of 3, then turned once more to 4, a press does nothing.
  if (countMatchesTarget()) solveAfter(kSolveMs, [this] { runSolve(row_); });
}

void SafeDial::pressReset(Event&) {
  if (auto text = std::dynamic_pointer_cast<TextField>(textField())) text->setText("");
  setCount(0);
  if (auto lvl = level()) lvl->setField(counter_, 0.0);
  // A needle still being dragged is let go too, so the old drag does not carry on into the cleared
  // count.
  endDrag();
}

}  // namespace velmora
