#include "puzzles/register.h"

#include <functional>
#include <memory>
#include <string>

#include "framework/framework_registry.h"
#include "puzzles/cell_lock.h"
#include "puzzles/chain_dials.h"
#include "puzzles/lit_cells.h"
#include "puzzles/pair_match.h"
#include "puzzles/puzzle_params.h"
#include "puzzles/ring_swap.h"
#include "puzzles/tile_swap.h"

namespace velmora {

namespace {

struct Family {
  std::string_view kind;
  std::function<DisplayObject::Ptr(SymbolPtr)> make;
  Validator check;
  std::vector<std::string_view> classes;
};

template <class W>
Family family(std::vector<std::string_view> classes) {
  return {W::kKind, [](SymbolPtr s) { return std::make_shared<W>(std::move(s)); }, &W::check,
          std::move(classes)};
}

const std::vector<Family>& families() {
  static const std::vector<Family> all = {
      family<CellLock>(
          {"numPzl1_lvl6", "numPzl2_lvl6", "numPzl3_lvl6", "numPzl4_lvl6", "numPzl1_lvl2", "numPzl2_lvl2",
           "numPzl1_lvl3", "numPzl2_lvl3", "numPzl3_lvl3", "numPzl4_lvl3", "numPzl5_lvl3", "numPzl1_lvl4",
           "numPzl2_lvl4", "numPzl3_lvl4", "numPzl4_lvl4", "numPzl5_lvl4", "numPzl6_lvl4", "numPzl7_lvl4",
           "numPzl8_lvl4", "numPzl9_lvl4", "puzzleb1",     "puzzleb2",     "puzzleb3",     "puzzleb4",
           "puzzlec1",     "colorpuz",     "roomnopuz",    "ssnnopuz",     "puzzled1",     "puzzled2",
           "puzzled3",     "puzzled4",     "puzzled5",     "puzzlee1",     "puzzlee2",     "puzzlef1",
           "puzzlef2",     "puzzlef3",     "puzzlef4",     "puzzlef5",     "puzzleg1",     "puzzleg2",
           "puzzleg3",     "puzzleg4",     "puzzleg5",     "puzzleg6"}),
      family<TileSwap>({"puzzlefswap", "puzzlegswap", "swapPzl_lvl2"}),
      family<StillBoard>({"iul_2371"}),
      family<PairMatch>({"swapPzl_lvl6"}),
      family<LitCells>({"puzzlerandom"}),
      family<RingSwap>({"rotatePzl_lvl3"}),
      family<SweepDial>({"rotatepuzzle1", "rotatepuzzle2", "rotatepuzzle3", "rotatepuzzle4"}),
      family<TurnWheel>({"rotatec1", "rotatec2"}),
      family<SafeDial>({"blackpuz1", "blackpuz2", "blackpuz3", "blackpuz4"}),
  };
  return all;
}

}  // namespace

std::string_view puzzleKindOf(std::string_view className) {
  for (const auto& f : families()) {
    for (auto c : f.classes) {
      if (c == className) return f.kind;
    }
  }
  return {};
}

void registerPuzzleClasses(ContentSet& content) {
  for (const auto& f : families()) {
    for (auto c : f.classes) content.registerClass(std::string(c), f.make);
  }
}

static Validator checkOf(const Family& f) {
  return [&f](const nlohmann::json& params, const ValidationContext& ctx) {
    const Symbol* s = ctx.symbol();
    if (s && puzzleKindOf(s->name) != f.kind) {
      ctx.fail("\"" + s->name + "\" is not a widget class of the kind \"" + std::string(f.kind) + "\"");
    }
    f.check(params, ctx);
  };
}

void addPuzzleVocabulary(BehaviourVocabulary& vocabulary) {
  for (const auto& f : families()) vocabulary.addKind(std::string(f.kind), checkOf(f));
}

void addPuzzleKinds(FrameworkRegistry& registry) {
  for (const auto& f : families()) {
    WidgetKind kind;
    kind.validate = checkOf(f);
    kind.flags = [](const nlohmann::json& params) {
      SolveEffects row = puzzle_params::readRow(params);
      std::vector<std::string> flags = row.gate;
      flags.insert(flags.end(), row.solved.begin(), row.solved.end());
      flags.insert(flags.end(), row.moveOn.when.begin(), row.moveOn.when.end());
      return flags;
    };
    kind.create = f.make;
    registry.addWidgetKind(std::string(f.kind), std::move(kind));
  }
}

}  // namespace velmora
