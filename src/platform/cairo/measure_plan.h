#pragma once
// Shares out the measuring of a picture's texts among the painters that measure. Setting up a
// font size costs a painter about ten times what laying out one text does, and a size once set
// up in a painter stays there; so each size not yet set up anywhere goes, with its texts, to the
// painter with the least work so far (the sizes with most texts first), and the texts of sizes
// set up in several painters go one by one to whichever of those has least. Which painter
// measures a text never changes what is measured, only when it is ready.
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace velmora {

// A font size and whether bold: what a text's fonts are set up for.
using FontStyle = std::pair<double, bool>;

struct MeasureShare {
  std::vector<FontStyle> setUp;  // sizes this painter sets up first
  std::vector<size_t> texts;     // then lays out these (indices into the styles given)
};

// `ready[k]`: the styles painter k has set up (the plan's are added). `textStyles[i]`: the style
// of text i. `alsoSetUp`: styles to set up somewhere though no text is given for them now. One
// share per painter; `ready` must not be empty.
std::vector<MeasureShare> planMeasuring(std::vector<std::set<FontStyle>>& ready,
                                        const std::vector<FontStyle>& textStyles,
                                        const std::set<FontStyle>& alsoSetUp);

}  // namespace velmora
