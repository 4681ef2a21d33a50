#pragma once
// The cell locks of every level: N cells of K states; a press on control i steps cell i to its
// next frame (K wraps to 1), then the lock is evaluated on every cell's frame and the gate now.
// Controls are the cells themselves unless the content names separate indicator cells
// ("control": "s", "cell": "a" makes s1 step a1); "cellCursor": true also gives such cells the
// hand cursor, without a listener. Content: {"kind": "cellLock", "cells": 4, "states": 10,
// "answer": [3, 1, 4, 1], "cell": "z", ...the member's row}.
//
// The rule that is easy to break: taps count only after the 300 ms wiring step, and the
// solving tap unwires every control before the solve call is scheduled, so a lock solves once.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora {

class CellLock : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "cellLock";
  static constexpr int kWiringMs = 300;
  static constexpr int kSolveMs = 300;

  explicit CellLock(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);

 protected:
  void created() override;

 private:
  void wireControls();
  void press(Event& e);
  bool onTarget() const;

  int cells_ = 0, states_ = 1;
  std::vector<int> answer_;
  std::string controlPrefix_, cellPrefix_;
  bool cellCursor_ = false;
  SolveEffects row_;
};

}  // namespace velmora
