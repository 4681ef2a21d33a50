#pragma once
// The tile-swap puzzles: 16 tiles dealt as a random order of the frames 1..16; a first press
// picks a tile, a second exchanges the frames of the two (the same tile twice drops the pick).
// The picture is whole when tile k shows frame k. Content: {"kind": "tileSwap",
// "highlight": true, "testAfterPick": false, ...the member's row}: with "highlight" the picked
// tile glows; with "testAfterPick" the goal is also tested after a pick, not only after a pair.
// The still board shows such a picture out of order and takes no input:
// {"kind": "stillBoard", "frames": [16 frames, none of them k on tile k]}.
//
// The rule that is easy to break: the deal happens in the 0 ms wiring step, on the runtime's
// seeded random source, so that every visit deals anew and a seeded run deals the same.
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora {

class TileSwap : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "tileSwap";
  static constexpr int kTiles = 16;
  static constexpr int kSolveMs = 300;

  explicit TileSwap(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);

  const std::vector<int>& deal() const { return genarr_; }
  bool picking() const { return count_; }

 protected:
  void created() override;

 private:
  void dealAndWire();
  void press(Event& e);
  void goalTest();

  bool highlight_ = false, testAfterPick_ = true;
  SolveEffects row_;
  std::vector<int> genarr_;
  bool count_ = false;
  int st_ = 0, cf1_ = 0;
};

class StillBoard : public PuzzleWidget {
 public:
  static constexpr const char* kKind = "stillBoard";

  explicit StillBoard(SymbolPtr symbol);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);

 protected:
  void created() override;

 private:
  std::vector<int> frames_;
};

// The selection glow the levels use for a picked tile.
GlowFilter pickGlow();

}  // namespace velmora
