#pragma once
// The chain dials that differ in what a completed chain means:
// - SweepDial (kind "sweepDial"): released on the chain's end marker with the chain complete
//   and the gate holding, it schedules its solve call; the count never falls.
// - TurnWheel (kind "turnWheel", extra "target" and "text"): each completed chain is a counted
//   turn shown in its text field; a release with the turns at the target solves. It has no
//   gate, and its row may not name one.
// - SafeDial (kind "safeDial", extra "counter", "targetList", "targetIndex", "text",
//   "reset", "knob"): a release on the end marker with the chain complete and the gate holding
//   counts a turn in the level's counter field; reaching the level's target arms the knob,
//   whose press solves while the count still equals the target; the reset button clears.
//
// The rule that is easy to break: a safe dial's turn count lives in the level (`cut1` to
// `cut4`), not in the widget, and its target is read from the level's list when compared.
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/widget_kind.h"
#include "platform/behaviour_vocabulary.h"
#include "puzzles/needle_drag.h"

namespace velmora {

class SweepDial : public ChainDial {
 public:
  static constexpr const char* kKind = "sweepDial";
  static constexpr int kSolveMs = 200;

  explicit SweepDial(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);

 protected:
  void needleReleased(size_t i) override;

 private:
  SolveEffects row_;
};

class TurnWheel : public ChainDial {
 public:
  static constexpr const char* kKind = "turnWheel";
  static constexpr int kSolveMs = 300;

  explicit TurnWheel(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);

  int turns() const { return cut1_; }

 protected:
  void chainCompleted() override;
  void needleReleased(size_t i) override;

 private:
  SolveEffects row_;
  int target_ = 0;
  std::string text_ = "ft_txt1";
  int cut1_ = 0;
};

class SafeDial : public ChainDial {
 public:
  static constexpr const char* kKind = "safeDial";
  static constexpr int kSolveMs = 200;

  explicit SafeDial(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);
  // Its counter field, target list and text field are the level's.
  static std::vector<LevelNameUse> levelNames(const nlohmann::json& params);

  bool armed() const;

 protected:
  void created() override;
  void needleReleased(size_t i) override;

 private:
  int turnCount() const;
  bool countMatchesTarget() const;
  void pressKnob(Event& e);
  void pressReset(Event& e);
  DisplayObject::Ptr textField() const;

  SolveEffects row_;
  std::string counter_, targetList_, text_, reset_ = "reset_but", knob_ = "bigc";
  size_t targetIndex_ = 0;
};

}  // namespace velmora
