#include "puzzles/lit_cells.h"

#include "nature/random_number.h"
#include "platform/runtime.h"
#include "puzzles/puzzle_params.h"

namespace velmora {

namespace pp = puzzle_params;

namespace {
std::string cellName(int k) { return "s" + std::to_string(k); }
}  // namespace

LitCells::LitCells(SymbolPtr symbol) : PuzzleWidget(symbol) {
  if (symbol) idField_ = pp::textOr(symbol->params, "idField", idField_);
}

void LitCells::check(const nlohmann::json& params, const ValidationContext& ctx) {
  ctx.allowKeys(params, {"idField"});
  if (params.contains("idField") && !params["idField"].is_string()) ctx.at("idField").fail("must be a text");
  std::vector<std::string> cells;
  for (int k = 1; k <= kCells; ++k) cells.push_back(cellName(k));
  pp::checkParts(cells, ctx);
}

void LitCells::created() {
  after(0, [this] { start(); });
}

void LitCells::start() {
  Runtime* rt = runtime();
  if (!rt) return;  // discarded before the first light: nothing starts
  auto genarr = randomNumber::generateRandom(1, 2, random());
  auto genarr1 = randomNumber::generateRandom(2, kCells, random());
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
      cell->gotoAndStop(2);
    }
  }
}

}  // namespace velmora
