#pragma once
// The pair-matching puzzle: 16 cards, frame 1 the back, frames 2..9 eight faces each dealt to
// two cards. A pressed card shows its face and stops listening; a second card with the same
// face keeps both up; a mismatch re-wires every card at once and turns all 16 down 100 ms
// later, found pairs included; presses in between do nothing. All 16 up at once solves. It has
// no gate. Content:
// {"kind": "pairMatch", ...the member's row without "gate"}.
//
// The rule that is easy to break: faces are fixed at the deal (each card's `prob`) and never
// move; only a mismatch re-wires, so a solved board is inert and solves once.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora {

class PairMatch : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "pairMatch";
  static constexpr int kCards = 16;
  static constexpr int kTurnDownMs = 100;
  static constexpr int kSolveMs = 300;

  explicit PairMatch(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);

  // The face (2..9) of card k (1..16) as dealt.
  int face(int k) const { return prob_[static_cast<size_t>(k)]; }

 protected:
  void created() override;

 private:
  void press(Event& e);
  void wireAll();

  SolveEffects row_;
  std::array<int, kCards + 1> prob_{};
  bool countt_ = false;
  bool turningDown_ = false;  // between a mismatch and its turn-down: presses do nothing
  int st_ = 0;
};

}  // namespace velmora
