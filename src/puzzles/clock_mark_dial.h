#pragma once
// The clock-mark dials: needles judged only where they are released, on single marks.
//
//   sequence  one needle set on its marks in turn; a good release counts and sends the needle
//             back to its rest, the last good release schedules the solve call and leaves it
//             there; any other release (a miss, a mark out of turn, the gate not holding) starts
//             over from the first mark.
//   pair      each needle has one mark and a flag that follows its last release (on the mark
//             with the gate holding); every good release schedules a solve call, which solves
//             only when both flags hold, and then fixes both needles.
//
// Content: {"kind": "clockMarks", "mode": "sequence", "rest": -133, "solveDelay": 200,
//   "needles": [{"needle": "bigneedle", "offset": 320, "hit": "hit", "marks": ["hit1", ...]}],
//   ...the member's row (puzzle_params.h): "gate": ["ph11"], "solved": "openclk", "consume": 3,
//   "moveOn": {"jump": "s21"}}
//
// The rule that is easy to break: the needle stays draggable after a solve is scheduled (only
// a solved pair fixes its needles), and the solve call reaches the level at the moment it runs.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/needle_drag.h"

namespace velmora {

struct ClockMarkRow {
  enum class Mode { Sequence, Pair };
  struct NeedleRow {
    std::string needle, hit;
    double offset = 0;
    std::vector<std::string> marks;
  };
  Mode mode = Mode::Sequence;
  double rest = 0;
  double returnSeconds = 0.5;
  int solveDelay = 200;
  std::vector<NeedleRow> needles;
  SolveEffects effects;

  static void check(const nlohmann::json& params, const ValidationContext& ctx);
  static ClockMarkRow read(const nlohmann::json& params);
};

class ClockMarkDial : public NeedleDial {
 public:
  static constexpr const char* kKind = "clockMarks";

  explicit ClockMarkDial(SymbolPtr symbol);
  ClockMarkDial(SymbolPtr symbol, ClockMarkRow row);
  static void check(const nlohmann::json& params, const ValidationContext& ctx) {
    ClockMarkRow::check(params, ctx);
  }

  int count() const { return count_; }
  bool needleOn(size_t needle) const { return needle < on_.size() && on_[needle]; }

 protected:
  void needleReleased(size_t needle) override;

 private:
  void releaseSequence();
  void releasePair(size_t needle);
  void solveCall();
  void rest(size_t needle);

  ClockMarkRow row_;
  int count_ = 1;         // sequence: the mark the next release must hit
  std::vector<bool> on_;  // pair: each needle's last release was good
};

}  // namespace velmora
