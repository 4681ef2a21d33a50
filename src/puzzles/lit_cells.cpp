/*
 * Runs a board of cells on a repeating timer that keeps at most one cell lit or hit after each
 * tick. Creation defers start by a zero delay; start sets the first frames, opens the interval and
 * publishes its id in a level field, and tick then does the rest. Cell frames are the only board
 * state, so tick reads them back instead of keeping a copy.
 */
#include "puzzles/lit_cells.h"

#include "framework/param_values.h"
#include "nature/random_number.h"
#include "platform/runtime.h"
#include "puzzles/puzzle_params.h"

namespace velmora {

namespace pp = puzzle_params;

namespace {
std::string cellName(int k) { return partName("s", k); }
}  // namespace

LitCells::LitCells(SymbolPtr symbol) : PuzzleWidget(symbol) {
  if (symbol) idField_ = pp::textOr(symbol->params, "idField", idField_);
}

void LitCells::check(const nlohmann::json& params, const ValidationContext& ctx) {
  ctx.allowKeys(params, {"idField"});
  if (const auto* v = param::member(params, "idField")) param::text(*v, ctx.at("idField"));
  pp::checkParts(partNames("s", kCells), ctx);
}

std::vector<LevelNameUse> LitCells::levelNames(const nlohmann::json& params) {
  return {{LevelNameUse::Kind::Field, "idField", pp::textOr(params, "idField", "setid")}};
}

void LitCells::created() {
  after(0, [this] { start(); });
}

void LitCells::start() {
  Runtime* rt = runtime();
  if (!rt) return;  // discarded before the first light: nothing starts
  auto genarr = randomNumber::generateRandom(1, 2, random());
  auto genarr1 = randomNumber::generateRandom(2, kCells, random());
  // Frames 1 and 2, in random order, go to two cells drawn from s2 up: with frames {2, 1} and
  // cells {5, 3, ...}, s5 lights and s3 goes to frame 1.
  for (size_t i = 0; i < 2; ++i) sendTo(part(cellName(genarr1[i])), genarr[i]);
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  interval_ = rt->scheduler().setInterval(
      kTickMs,
      [weak] {
        if (auto self = weak.lock()) static_cast<LitCells&>(*self).tick();
      },
      this);
  if (auto lvl = level()) lvl->setField(idField_, static_cast<double>(interval_));
}

void LitCells::tick() {
  auto genarr1 = randomNumber::generateRandom(1, kCells, random());
  int chosen = genarr1.front();
  for (int k = 1; k <= kCells; ++k) {
    auto cell = part(cellName(k));
    if (!cell) continue;
    if (k != chosen) {
      cell->gotoAndStop(1);
    } else if (cell->currentFrame() == 1) {
      // Only an unlit chosen cell is moved; one on frame 3 or later is left there, so its hit is
      // not undone by being drawn again.
      cell->gotoAndStop(2);
    }
  }
}

}  // namespace velmora
