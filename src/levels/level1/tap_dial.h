#pragma once
// Level 1's tap-dial locks (the flask, the capsule box, the band-aid box, the ice lenses): cells
// of S states that a tap steps on, one match flag per cell on the level, a gate flag, and a
// solve that sets the solved flag, consumes the item that opened the gate once under its latch
// and opens the lock. The four differ only in their row:
//
//   {"kind": "level1TapDial", "cells": ["color1", ...], "states": 4, "targets": [3, 2, 4, 3],
//    "match": ["colorVar1", ...], "clears": "none" | "first" | "each", "gate": "d12",
//    "solved": "d18", "latch": "dummyVar9", "consume": 12, "reward": "thing15",
//    "unwire": false, "inert": [], "testMs": 0, "open": "" | "table.draw2", "openOn": ["bg2"]}
//
// The rule that is easy to break: a match counts only when the cell steps onto its target with
// the gate set, and only the taps named by "clears" ever take a match back; a delayed test
// ("testMs") belongs to the level, so it still runs after the lock's view has been left.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora {

struct DialRow {
  enum class Clears { None, First, Each };
  std::vector<std::string> cells, match;
  std::vector<int> targets;
  int states = 3;
  Clears clears = Clears::None;
  std::string gate, solved, latch, reward, open;
  std::vector<std::string> openOn;
  std::vector<std::string> inert;
  int consume = 0;
  bool unwire = false;
  int testMs = 0;

  static DialRow read(const nlohmann::json& params, const ValidationContext& ctx);
  std::vector<std::string> flags() const;
  // The solve test and its effects on `level`; `lock` is the clip to open when "open" is empty.
  bool solve(DisplayObject& level, DisplayObject* lock) const;
};

class TapDial : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "level1TapDial";

  TapDial(SymbolPtr symbol, DialRow row);
  TapDial(SymbolPtr symbol, std::shared_ptr<const DialRow> row);
  void tapCell(Event& e);

 protected:
  void created() override;

 private:
  void opened();
  std::shared_ptr<const DialRow> row_;  // shared by the dials of one symbol and their delayed tests
};

// The reward pickup's number ("thing15" gives 15).
int pickupItem(std::string_view pickup);

}  // namespace velmora
