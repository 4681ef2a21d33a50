/*
 * Implements a playable picture board and a fixed one on the same sixteen tile names. The playable
 * board deals frames when it wires its tiles, exchanges them in pairs of presses and reads the
 * goal from the clips' current frames. The fixed board only sends its tiles to the frames given in
 * content.
 */
#include "puzzles/tile_swap.h"

#include <string>

#include "framework/param_values.h"
#include "nature/random_number.h"
#include "puzzles/puzzle_params.h"

namespace velmora {

namespace pp = puzzle_params;

namespace {

std::string tileName(int k) { return partName("s", k); }
std::vector<std::string> tileNames() { return partNames("s", TileSwap::kTiles); }

}  // namespace

GlowFilter pickGlow() {
  // Colour 0xFFFFFF, alpha 7 and strength 7 of the levels' selection glow; the display clamps
  // alpha to 1.
  return GlowFilter{0xFFFFFF, 1.0, 7.0, 7.0};
}

TileSwap::TileSwap(SymbolPtr symbol) : PuzzleWidget(symbol) {
  if (!symbol) return;
  const auto& p = symbol->params;
  highlight_ = p.value("highlight", false);
  testAfterPick_ = p.value("testAfterPick", true);
  row_ = pp::readRow(p);
}

void TileSwap::check(const nlohmann::json& params, const ValidationContext& ctx) {
  pp::allowFamilyKeys(params, ctx, {"highlight", "testAfterPick"});
  for (auto key : {"highlight", "testAfterPick"}) {
    if (const auto* v = param::member(params, key)) param::boolean(*v, ctx.at(key));
  }
  pp::checkParts(tileNames(), ctx);
}

void TileSwap::created() {
  after(0, [this] { dealAndWire(); });
}

void TileSwap::dealAndWire() {
  genarr_ = randomNumber::generateRandom(1, kTiles, random());
  for (int k = 1; k <= kTiles; ++k) {
    auto tile = part(tileName(k));
    if (!tile) continue;
    wire(*tile, &TileSwap::press);
    // Tile k takes entry k - 1 of the deal, so a deal beginning 3, 9 puts frame 3 on s1 and frame
    // 9 on s2. This needs generateRandom to return at least kTiles numbers.
    tile->gotoAndStop(genarr_[static_cast<size_t>(k - 1)]);
  }
}

void TileSwap::press(Event& e) {
  int k = numberIn(*e.currentTarget);
  auto tile = part(tileName(k));
  if (!tile) return;
  int cf = tile->currentFrame();
  if (highlight_) tile->setGlow(pickGlow());
  if (!count_) {
    st_ = k, cf1_ = cf, count_ = true;
    // A pick moves no frame, so this test matters when the picture is already whole and a gate
    // flag has been set since the last test.
    if (testAfterPick_) goalTest();
    return;
  }
  count_ = false;
  if (highlight_) {
    for (int j = 1; j <= kTiles; ++j) {
      if (auto t = part(tileName(j))) t->setGlow(std::nullopt);
    }
  }
  // With frame 7 on s3 and frame 2 on s5, pressing s3 and then s5 leaves 2 on s3 and 7 on s5.
  // Pressing one tile twice writes its own frame back.
  sendTo(part(tileName(st_)), cf);
  tile->gotoAndStop(cf1_);
  goalTest();
}

void TileSwap::goalTest() {
  for (int k = 1; k <= kTiles; ++k) {
    auto tile = part(tileName(k));
    // A missing tile counts as a wrong one, so an incomplete board cannot be solved.
    if (!tile || tile->currentFrame() != k) return;
  }
  if (!allSet(row_.gate)) return;
  for (int k = 1; k <= kTiles; ++k) {
    // Reached only with the picture whole and the gate set. Taking the listeners off stops further
    // presses from scheduling a second solve; while the gate fails they stay on, so a later press
    // can test again.
    if (auto tile = part(tileName(k))) unwire(*tile, &TileSwap::press);
  }
  solveAfter(kSolveMs, [this] { runSolve(row_); });
}

StillBoard::StillBoard(SymbolPtr symbol) : PuzzleWidget(symbol) {
  if (symbol) frames_ = pp::ints(symbol->params, "frames");
}

void StillBoard::check(const nlohmann::json& params, const ValidationContext& ctx) {
  ctx.allowKeys(params, {"frames"});
  auto frames = pp::checkInts(params, "frames", TileSwap::kTiles, 1, TileSwap::kTiles, ctx);
  std::vector<bool> seen(TileSwap::kTiles + 1, false);
  for (size_t i = 0; i < frames.size(); ++i) {
    int f = frames[i];
    // The frame indexes seen directly, which relies on checkInts having held it to 1 to 16.
    if (seen[static_cast<size_t>(f)])
      ctx.at("frames").at(i).fail("frame " + std::to_string(f) + " is used twice");
    // Entry i belongs to tile i + 1, so a 3 at index 2 is refused.
    if (f == static_cast<int>(i) + 1) ctx.at("frames").at(i).fail("a tile must not show its own piece");
    seen[static_cast<size_t>(f)] = true;
  }
  pp::checkParts(tileNames(), ctx);
}

void StillBoard::created() {
  for (size_t i = 0; i < frames_.size(); ++i) sendTo(part(tileName(static_cast<int>(i) + 1)), frames_[i]);
}

}  // namespace velmora
