/*
 * Runs a lock whose cells are stepped through their frames until they match an answer. The
 * constructor reads the parameters that check() validates, and created() puts off the wiring of
 * the controls. From then on each press() steps one cell, and the frames themselves are the lock's
 * only state: onTarget() reads them afresh each time.
 */
#include "puzzles/cell_lock.h"

#include "framework/param_values.h"
#include "puzzles/puzzle_params.h"

namespace velmora {

namespace pp = puzzle_params;

CellLock::CellLock(SymbolPtr symbol) : PuzzleWidget(symbol) {
  if (!symbol) return;
  const auto& p = symbol->params;
  cells_ = pp::intOr(p, "cells", 0);
  states_ = pp::intOr(p, "states", 1);
  answer_ = pp::ints(p, "answer");
  cellPrefix_ = pp::textOr(p, "cell", "s");
  // Falls back on the cell prefix, so that one has to be read first.
  controlPrefix_ = pp::textOr(p, "control", cellPrefix_);
  cellCursor_ = p.is_object() && p.value("cellCursor", false);
  row_ = pp::readRow(p);
}

void CellLock::check(const nlohmann::json& params, const ValidationContext& ctx) {
  pp::allowFamilyKeys(params, ctx, {"cells", "states", "answer", "cell", "control", "cellCursor"});
  if (const auto* v = param::member(params, "cellCursor")) param::boolean(*v, ctx.at("cellCursor"));
  int n = pp::checkInt(params, "cells", 1, 9, ctx);
  int k = pp::checkInt(params, "states", 2, 26, ctx);
  pp::checkInts(params, "answer", static_cast<size_t>(n), 1, k, ctx);
  std::string cell = pp::textOr(params, "cell", "s");
  std::string control = pp::textOr(params, "control", cell);
  pp::checkParts(partNames(cell, n), ctx);
  pp::checkParts(partNames(control, n), ctx);
}

void CellLock::created() {
  after(kWiringMs, [this] { wireControls(); });
}

void CellLock::wireControls() {
  for (int i = 1; i <= cells_; ++i) {
    if (auto c = part(partName(controlPrefix_, i))) wire(*c, &CellLock::press);
    if (!cellCursor_ || cellPrefix_ == controlPrefix_) continue;
    if (auto cell = part(partName(cellPrefix_, i))) cell->setHandCursor(true);
  }
}

void CellLock::press(Event& e) {
  int i = numberIn(*e.currentTarget);
  auto cell = part(partName(cellPrefix_, i));
  if (!cell) return;
  int f = cell->currentFrame();
  // With 4 states, frame 2 goes to 3 and frame 4 back to 1.
  cell->gotoAndStop(f >= states_ ? 1 : f + 1);
  if (!onTarget() || !allSet(row_.gate)) return;
  for (int j = 1; j <= cells_; ++j) {
    if (auto c = part(partName(controlPrefix_, j))) unwire(*c, &CellLock::press);
  }
  solveAfter(kSolveMs, [this] { runSolve(row_); });
}

// Frames and cell numbers count from 1, the answer's index from 0. A missing cell or a short
// answer means not on target.
bool CellLock::onTarget() const {
  for (int j = 1; j <= cells_; ++j) {
    auto cell = part(partName(cellPrefix_, j));
    if (!cell || j > static_cast<int>(answer_.size()) || cell->currentFrame() != answer_[j - 1]) return false;
  }
  return true;
}

}  // namespace velmora
