// What texts measure, kept for good and shared between caches: gathering notes what is not known
// without laying anything out, and what another cache measured is what this one would measure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cairo/text_layouts.h"

using namespace velmora;

namespace {

// Extents are whole Pango units, so equality is exact and a difference of a single unit counts.
bool sameBox(const PangoRectangle& a, const PangoRectangle& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

TEST(TextExtents, GatheredElsewhereMeasureAsLaidOutHere) {
  const std::vector<TextSpec> specs = {{"a brass key", 14, false, TextAlign::Left, 0},
                                       {"a brass key", 14, true, TextAlign::Left, 0},
                                       {"a brass key", 19.5, false, TextAlign::Centre, 0},
                                       {"the small drawer under the sill", 12, false, TextAlign::Right, 60},
                                       {"Wg ÉÅ", 30, true, TextAlign::Left, 0}};
  TextLayouts here, elsewhere;
  here.startGathering();
  // The second round asks for the same specs again, which would double the notes if a repeated
  // request were noted anew.
  for (int round = 0; round < 2; ++round) {
    for (const TextSpec& s : specs) {
      const TextExtents& x = here.extents(s);
      EXPECT_EQ(x.logical.width, 0) << "nothing is measured while gathering";
    }
  }
  EXPECT_EQ(here.size(), 0u) << "nothing is laid out while gathering";
  std::vector<NotedText> noted = here.stopGathering();
  ASSERT_EQ(noted.size(), specs.size()) << "each spec is noted once";
  // This cache is not gathering, so each call measures at once and leaves a result for learn() to
  // take over.
  for (const NotedText& t : noted) elsewhere.extents(t.spec());
  here.learn(elsewhere);

  // The reference has learnt nothing and must measure by itself.
  TextLayouts fresh;
  for (const TextSpec& s : specs) {
    const TextExtents& learnt = here.extents(s);
    const TextExtents& own = fresh.extents(s);
    EXPECT_TRUE(sameBox(learnt.ink, own.ink) && sameBox(learnt.logical, own.logical)) << s.text;
    // Without this, two empty boxes would agree and the comparison above would prove nothing.
    EXPECT_GT(own.logical.width, 0) << s.text;
  }
  EXPECT_EQ(here.size(), 0u) << "what was learnt is not laid out again";
  // Gathering ended before learn(), and the requests made since then must not have left notes
  // behind.
  EXPECT_TRUE(here.stopGathering().empty());
}
