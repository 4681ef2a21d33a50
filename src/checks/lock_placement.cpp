/*
 * Compares two facts from the content: which puzzle symbols lie under a panel's clip, and which
 * items the solve of each puzzle consumes. For each panel in the spec, placedUnder lists the
 * symbols reachable from its clip, and a puzzle whose consumer step includes the panel's own item
 * becomes a finding. Nothing is run or shown for this.
 */
#include "checks/lock_placement.h"

#include <algorithm>
#include <set>

#include "puzzles/puzzle_params.h"
#include "puzzles/register.h"

namespace velmora::checks {

namespace {

struct Reached {
  const Symbol* symbol;
  std::string path;  // instance path from the level
};

// Every symbol placed under `top` (itself included), each with the first path that reaches it.
std::vector<Reached> placedUnder(const ContentSet& content, const Symbol& top, const std::string& topPath) {
  // `out` is both the result and the queue of a breadth-first search, so the loop bound grows as
  // symbols are appended.
  std::vector<Reached> out{{&top, topPath}};
  std::set<const Symbol*> seen{&top};
  for (size_t i = 0; i < out.size(); ++i) {
    // A copy, not a reference: push_back below may move the vector's storage.
    Reached r = out[i];
    for (size_t k = 0; k < r.symbol->children.size(); ++k) {
      const Placement& p = r.symbol->children[k];
      if (p.kind != Placement::Kind::Symbol) continue;
      SymbolPtr s = content.symbol(p.symbol, r.symbol);
      // Each symbol is taken once, which also ends the search if symbols place each other in a
      // circle.
      if (!s || !seen.insert(s.get()).second) continue;
      std::string link = p.name.empty() ? "#" + std::to_string(k) + " (" + p.symbol + ")" : p.name;
      out.push_back({s.get(), r.path + "." + link});
    }
  }
  return out;
}

}  // namespace

std::vector<Finding> locksInTheirItemsPanels(const ContentSet& content, const Symbol& level,
                                             const LevelSpec& spec) {
  std::vector<Finding> out;
  for (const PanelSpec& panel : spec.panels) {
    for (const Placement& p : level.children) {
      if (p.name != panel.panel || p.kind != Placement::Kind::Symbol) continue;
      SymbolPtr top = content.symbol(p.symbol, &level);
      if (!top) continue;
      for (const Reached& r : placedUnder(content, *top, panel.panel)) {
        if (!isPuzzleKind(r.symbol->behaviour)) continue;
        std::string consume = puzzle_params::readRow(r.symbol->params).consume;
        int step = spec.consumerStep(consume);
        // Steps count from 1, with 0 for a consume name that no consumer has; hence the -1 when
        // indexing.
        if (step == 0) continue;
        const auto& items = spec.consumers[static_cast<size_t>(step - 1)].items;
        if (std::find(items.begin(), items.end(), panel.item) == items.end()) continue;
        out.push_back({level.name, panel.panel, r.path + " (" + r.symbol->name + ")", Rule::LockInItsPanel,
                       "its solve (" + consume + ") consumes item " + std::to_string(panel.item) +
                           ", whose close-up panel this is"});
      }
      // Only the first placement of that name whose symbol resolves is searched.
      break;
    }
  }
  return out;
}

}  // namespace velmora::checks
