#pragma once
// Level 1's tray: a one-cell lock whose clue card `clue3` is stepped by taps; the tap that lands
// on the opening state asks, 300 ms later, whether the tray may open. Two variants differ in
// their row: one wraps and needs flags ("when"), the other stops on its last state and needs none.
//
//   {"kind": "level1Tray", "card": "clue3", "states": 3, "open": 2, "wraps": true,
//    "when": ["temp20", "d19"], "flag": "d20", "reward": "thing21"}
//
// The rule that is easy to break: the opening flag guards the opening, so two quick taps that
// both land on the opening state open the tray once.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora {

struct TrayRow {
  std::string card = "clue3", flag = "d20", reward = "thing21";
  int states = 3, open = 2;
  bool wraps = true;
  std::vector<std::string> when;

  static TrayRow read(const nlohmann::json& params, const ValidationContext& ctx);
  std::vector<std::string> flags() const;
};

class Tray : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "level1Tray";
  static constexpr int kTestMs = 300;

  Tray(SymbolPtr symbol, TrayRow row);
  void tapCard(Event& e);

 protected:
  void created() override;

 private:
  void test(DisplayObject& level);
  void opened();
  TrayRow row_;
};

}  // namespace velmora
