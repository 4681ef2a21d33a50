/*
 * Derives all puzzle registration from one table of widget classes. Each class supplies its kind
 * string, its static check and its constructor; the two add functions publish these to the
 * vocabulary or the framework registry, and installPuzzleClasses binds loaded symbols to the
 * matching factory. The flag and level-name callbacks read a row without checking it again, so
 * validation has to come before them.
 */
#include "puzzles/register.h"

#include <functional>
#include <memory>
#include <string>

#include "framework/framework_registry.h"
#include "puzzles/cell_lock.h"
#include "puzzles/chain_dials.h"
#include "puzzles/clock_mark_dial.h"
#include "puzzles/code_keypad.h"
#include "puzzles/lit_cells.h"
#include "puzzles/pair_match.h"
#include "puzzles/puzzle_params.h"
#include "puzzles/ring_swap.h"
#include "puzzles/tile_swap.h"

namespace velmora {

namespace {

using nlohmann::json;
using LevelNames = std::function<std::vector<LevelNameUse>(const json&)>;

struct Family {
  // A view, not a copy: W::kKind must be a string that outlives the table.
  std::string_view kind;
  std::function<DisplayObject::Ptr(SymbolPtr)> make;
  Validator check;
  LevelNames ownNames;  // level names beyond the row's, or none
};

template <class W>
Family family() {
  Family f{W::kKind, [](SymbolPtr s) { return std::make_shared<W>(std::move(s)); }, &W::check, {}};
  // Only a class with a static levelNames that takes the parameters fills ownNames. For the others
  // the function stays empty, and addPuzzleKinds tests for that before calling it.
  if constexpr (requires(const json& p) { W::levelNames(p); }) f.ownNames = &W::levelNames;
  return f;
}

const std::vector<Family>& families() {
  // Built on the first call and constant from then on, so the pointers that familyOf returns stay
  // valid.
  static const std::vector<Family> all = {
      family<CellLock>(), family<TileSwap>(),      family<StillBoard>(), family<PairMatch>(),
      family<LitCells>(), family<RingSwap>(),      family<SweepDial>(),  family<TurnWheel>(),
      family<SafeDial>(), family<ClockMarkDial>(), family<CodeKeypad>(),
  };
  return all;
}

const Family* familyOf(std::string_view kind) {
  for (const auto& f : families()) {
    if (f.kind == kind) return &f;
  }
  return nullptr;
}

// The row's consuming step and its move-on's label or path.
std::vector<LevelNameUse> rowNames(const json& params) {
  SolveEffects row = puzzle_params::readRow(params);
  std::vector<LevelNameUse> out;
  // An empty consume stands for no step and is left out, so a row with neither a step nor a
  // move-on gives an empty list.
  if (!row.consume.empty()) out.push_back({LevelNameUse::Kind::Step, "consume", row.consume});
  const MoveOn& m = row.moveOn;
  switch (m.kind) {
    case MoveOn::Kind::None:
      break;
    case MoveOn::Kind::Jump:
      out.push_back({LevelNameUse::Kind::Label, "moveOn.jump", m.target});
      break;
    case MoveOn::Kind::Send:
      out.push_back({LevelNameUse::Kind::Path, "moveOn.send", m.target});
      break;
    case MoveOn::Kind::Play:
      out.push_back({LevelNameUse::Kind::Path, "moveOn.play", m.target});
      break;
  }
  return out;
}

}  // namespace

bool isPuzzleKind(std::string_view kind) { return familyOf(kind) != nullptr; }

void installPuzzleClasses(ContentSet& content, const std::vector<LoadedLibrary>& libraries) {
  for (auto& lib : libraries) {
    for (auto& name : lib.symbols) {
      SymbolPtr s = content.symbolOf(lib.name, name);
      // A name without a symbol and a symbol of some other kind both end up with a null family and
      // are passed over.
      const Family* f = s ? familyOf(s->behaviour) : nullptr;
      // The factory ignores its argument and builds from the symbol found here. It captures
      // copies, so it stays usable after the loop has ended.
      if (f) content.registerClassFor(*s, [s, make = f->make](SymbolPtr) { return make(s); });
    }
  }
}

void addPuzzleVocabulary(BehaviourVocabulary& vocabulary) {
  for (const auto& f : families()) vocabulary.addKind(std::string(f.kind), f.check);
}

void addPuzzleKinds(FrameworkRegistry& registry) {
  for (const auto& f : families()) {
    WidgetKind kind;
    kind.validate = f.check;
    kind.flags = [](const json& params) {
      SolveEffects row = puzzle_params::readRow(params);
      // Flags that are tested and flags that are set go into one list, in the order gate, solved,
      // when. Repeats are kept: gate ["use2"], solved ["vvg"] and when ["vvg"] give use2, vvg,
      // vvg.
      std::vector<std::string> flags = row.gate;
      flags.insert(flags.end(), row.solved.begin(), row.solved.end());
      flags.insert(flags.end(), row.moveOn.when.begin(), row.moveOn.when.end());
      return flags;
    };
    kind.levelNames = [own = f.ownNames](const json& params) {
      auto names = rowNames(params);
      if (own) {
        auto more = own(params);
        names.insert(names.end(), more.begin(), more.end());
      }
      return names;
    };
    kind.create = f.make;
    registry.addWidgetKind(std::string(f.kind), std::move(kind));
  }
}

}  // namespace velmora
