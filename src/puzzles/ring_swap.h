#pragma once
// The ring-and-swap puzzle: ring buttons s1..s4 turn their rings one step (the button shows
// frame 2 for 300 ms); the tiles l1..l8 pick and swap with their fixed partner only. The goal:
// the four goal tiles on their goal frames while the gate holds. Content: {"kind": "ringSwap",
// "start": [20 frames], "goal": [4 frames for l2, l4, l6, l7], ...the member's row}.
//
// The rule that is easy to break: the controls are never wired off; every press after which
// the goal holds schedules another solve call, and the first one to come due moves the level
// on, which discards the widget so the later ones do nothing.
#include <array>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/ring_swap_rules.h"
#include "puzzles/widget_host.h"

namespace velmora {

class RingSwap : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "ringSwap";
  static constexpr int kButtonMs = 300;
  static constexpr int kSolveMs = 300;

  explicit RingSwap(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);

 protected:
  void created() override;

 private:
  void wireControls();
  void pressRing(Event& e);
  void pressTile(Event& e);
  ring_swap::Board board() const;
  void show(const ring_swap::Board& b);
  void goalTest();

  ring_swap::Board start_{};
  std::array<int, 4> goal_{};
  SolveEffects row_;
  bool count_ = false;
  int st_ = 0, cf1_ = 0;
};

}  // namespace velmora
