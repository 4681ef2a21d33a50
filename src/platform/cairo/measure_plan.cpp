/*
 * Balances greedily on a running load per painter. Styles no painter has yet are placed first,
 * each whole with its texts; the texts of known styles then fill in one at a time around those
 * loads. `ready` is updated along with the shares, so the next call finds these styles known.
 */
#include "platform/cairo/measure_plan.h"

#include <algorithm>
#include <map>

namespace velmora {

namespace {

// Rough costs, in texts laid out: only their ratio matters.
constexpr size_t kSetUpCost = 10;
constexpr size_t kTextCost = 1;

}  // namespace

std::vector<MeasureShare> planMeasuring(std::vector<std::set<FontStyle>>& ready,
                                        const std::vector<FontStyle>& textStyles,
                                        const std::set<FontStyle>& alsoSetUp) {
  std::vector<MeasureShare> shares(ready.size());
  std::vector<size_t> load(ready.size(), 0);
  // Ties go to the lowest index; ready.size() means no painter was eligible.
  auto leastLoaded = [&](auto&& eligible) {
    size_t best = ready.size();
    for (size_t k = 0; k < ready.size(); ++k) {
      if (eligible(k) && (best == ready.size() || load[k] < load[best])) best = k;
    }
    return best;
  };
  std::map<FontStyle, std::vector<size_t>> textsOf;
  for (size_t i = 0; i < textStyles.size(); ++i) textsOf[textStyles[i]].push_back(i);
  // A style that already has texts keeps them; a new one gets an empty list, enough to have it set
  // up.
  for (const FontStyle& s : alsoSetUp) textsOf.try_emplace(s);

  auto setUpSomewhere = [&](const FontStyle& s) {
    return std::any_of(ready.begin(), ready.end(), [&](const auto& r) { return r.count(s) > 0; });
  };
  std::vector<std::pair<const FontStyle*, const std::vector<size_t>*>> fresh, known;
  for (const auto& [style, texts] : textsOf)
    (setUpSomewhere(style) ? known : fresh).push_back({&style, &texts});
  // Largest first, so that the small ones even out the loads at the end.
  std::stable_sort(fresh.begin(), fresh.end(),
                   [](const auto& a, const auto& b) { return a.second->size() > b.second->size(); });

  for (const auto& [style, texts] : fresh) {
    const size_t k = leastLoaded([](size_t) { return true; });
    ready[k].insert(*style);
    shares[k].setUp.push_back(*style);
    shares[k].texts.insert(shares[k].texts.end(), texts->begin(), texts->end());
    // With two idle painters, fresh styles of 15 and 3 texts load them to 25 and 13.
    load[k] += kSetUpCost + texts->size() * kTextCost;
  }
  for (const auto& [style, texts] : known) {
    for (size_t i : *texts) {
      // Some painter is eligible here, as `known` requires one and `ready` only grows.
      const size_t k = leastLoaded([&, style = style](size_t j) { return ready[j].count(*style) > 0; });
      shares[k].texts.push_back(i);
      load[k] += kTextCost;
    }
  }
  return shares;
}

}  // namespace velmora
