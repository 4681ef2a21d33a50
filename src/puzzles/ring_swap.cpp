/*
 * Plays the ring-and-swap board with the tile clips as its state: their current frames are the
 * record of the board. A ring press reads them into a Board, turns it by the shared rules and
 * shows the result; a tile press stores a pick or completes a pair. Both then run goalTest, which
 * reads the clips again.
 */
#include "puzzles/ring_swap.h"

#include <string>

#include "puzzles/puzzle_params.h"
#include "puzzles/tile_swap.h"

namespace velmora {

namespace pp = puzzle_params;
namespace rs = ring_swap;

namespace {
std::string tileName(int k) { return partName("l", k); }
std::string buttonName(int k) { return partName("s", k); }
constexpr int kTappable = 8;
}  // namespace

RingSwap::RingSwap(SymbolPtr symbol) : PuzzleWidget(symbol) {
  if (!symbol) return;
  const auto& p = symbol->params;
  auto start = pp::ints(p, "start");
  auto goal = pp::ints(p, "goal");
  // Entry 0 of a Board is unused, so start[0] belongs to tile 1, while goal keeps its zero-based
  // order. The bounds keep an overlong list inside the arrays.
  for (size_t i = 0; i < start.size() && i < rs::kTiles; ++i) start_[i + 1] = start[i];
  for (size_t i = 0; i < goal.size() && i < goal_.size(); ++i) goal_[i] = goal[i];
  row_ = pp::readRow(p);
}

void RingSwap::check(const nlohmann::json& params, const ValidationContext& ctx) {
  pp::allowFamilyKeys(params, ctx, {"start", "goal"});
  auto start = pp::checkInts(params, "start", rs::kTiles, 1, rs::kFrames, ctx);
  auto goal = pp::checkInts(params, "goal", 4, 1, rs::kFrames, ctx);
  rs::Board b{};
  std::array<int, 4> g{};
  for (size_t i = 0; i < start.size(); ++i) b[i + 1] = start[i];
  for (size_t i = 0; i < goal.size(); ++i) g[i] = goal[i];
  // A bad ring and a goal tile that starts solved are both reported under "start", even though the
  // second also depends on "goal".
  if (auto problem = rs::checkStart(b, g); !problem.empty()) ctx.at("start").fail(problem);
  pp::checkParts(partNames("l", rs::kTiles), ctx);
  pp::checkParts(partNames("s", 4), ctx);
}

void RingSwap::created() {
  show(start_);
  after(0, [this] { wireControls(); });
}

void RingSwap::wireControls() {
  for (int k = 1; k <= kTappable; ++k) {
    if (auto t = part(tileName(k))) wire(*t, &RingSwap::pressTile);
  }
  for (int k = 1; k <= 4; ++k) {
    if (auto b = part(buttonName(k))) wire(*b, &RingSwap::pressRing);
  }
}

rs::Board RingSwap::board() const {
  rs::Board b{};
  for (int k = 1; k <= rs::kTiles; ++k) {
    auto t = part(tileName(k));
    // A missing tile reads as frame 0, which matches no goal frame in the checked range 1 to 4.
    b[static_cast<size_t>(k)] = t ? t->currentFrame() : 0;
  }
  return b;
}

void RingSwap::show(const rs::Board& b) {
  for (int k = 1; k <= rs::kTiles; ++k) sendTo(part(tileName(k)), b[static_cast<size_t>(k)]);
}

void RingSwap::pressRing(Event& e) {
  int k = numberIn(*e.currentTarget);
  rs::Board b = board();
  rs::turn(b, k);
  show(b);
  if (auto button = part(buttonName(k))) {
    button->gotoAndStop(2);
    // The task holds the button itself, so the reset has a valid target even if the widget drops
    // that child in the meantime.
    after(kButtonMs, [button] { button->gotoAndStop(1); });
  }
  goalTest();
}

void RingSwap::pressTile(Event& e) {
  int k = numberIn(*e.currentTarget);
  auto tile = part(tileName(k));
  if (!tile) return;
  int cf = tile->currentFrame();
  tile->setGlow(pickGlow());
  if (!count_) {
    st_ = k, cf1_ = cf, count_ = true;
  } else {
    for (int j = 1; j <= kTappable; ++j) {
      if (auto t = part(tileName(j))) t->setGlow(std::nullopt);
    }
    count_ = false;
    // Picking 1 and then 2 exchanges their frames, as partnerOf(1) is 2; 1 and then 3 only drops
    // the pick. The same tile twice also drops it, since no tile is its own partner.
    if (rs::partnerOf(st_) == k) {
      sendTo(part(tileName(st_)), cf);
      tile->gotoAndStop(cf1_);
    }
  }
  goalTest();
}

void RingSwap::goalTest() {
  // A first pick gets here too, so once a gate flag is set later, any tile press on a finished
  // board can start the solve.
  if (!rs::goalHolds(board(), goal_) || !allSet(row_.gate)) return;
  solveAfter(kSolveMs, [this] { runSolve(row_); });
}

}  // namespace velmora
