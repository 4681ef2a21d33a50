#pragma once
// The lit-cell puzzle: nine cells s1..s9 (frame 1 unlit, 2 lit, 3 and later hit). 0 ms after
// creation one random cell of s2..s9 lights and a 1000 ms interval starts whose id goes into
// the level's id field (`setid`); each tick lights a random cell if it is unlit, keeps it if
// lit or hit, and sends the other eight to frame 1. The level counts the hits and ends it.
// Content: {"kind": "litCells", "idField": "setid"}.
//
// The rule that is easy to break: the interval is owned by the widget, so it stops when the
// widget leaves the stage by any way out; the level's own stops are then harmless repeats.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/widget_kind.h"
#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora {

class LitCells : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "litCells";
  static constexpr int kCells = 9;
  static constexpr int kTickMs = 1000;

  explicit LitCells(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);
  // The id field is the level's.
  static std::vector<LevelNameUse> levelNames(const nlohmann::json& params);

  int intervalId() const { return interval_; }

 protected:
  void created() override;

 private:
  void start();
  void tick();

  std::string idField_ = "setid";
  int interval_ = 0;
};

}  // namespace velmora
