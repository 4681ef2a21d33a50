// Level 6 from its shipped library: one tap fires at most one use rule (every colour-wall row
// alone paints exactly one patch), the wall's check with the chart seen or not, a filled syringe
// the check consumes though it is not held, and the machine's left socket taking one handle.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "level_harness.h"
#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/value.h"
#include "puzzles/register.h"

namespace velmora::test {
namespace {

// The wall's patches, first to last, and what the content says of them: a filled syringe's icon
// frame (its liquid) paints the patch frame of kPaint, and the chart asks for kTarget.
constexpr std::array<const char*, 4> kPatches = {"yellow", "red", "violet", "blue"};
constexpr std::array<int, 5> kPaint = {0, 3, 2, 5, 4};
constexpr std::array<int, 4> kTarget = {5, 4, 2, 3};

class Level6Test : public LevelHarness {
 public:
  void SetUp() override {
    addPuzzleKinds(registry);
    registry.registerVocabulary(vocabulary);
    auto libs =
        loadLibraries(rt.content(), {std::filesystem::path(VELMORA_ASSETS) / "level6.json"}, vocabulary);
    registry.installClasses(rt.content(), libs);
    show("level6");
  }

  std::shared_ptr<Clip> clip(std::string_view path) { return std::dynamic_pointer_cast<Clip>(at(path)); }
  std::string patch(int k) { return std::string("sidewall.") + kPatches[static_cast<size_t>(k)]; }
  void useOn(int item, std::string_view target) {
    select(item);
    tap(target);
  }
  // The colour wall ready in its view, its patches painted as given (1: unpainted).
  void wallWith(std::array<int, 4> frames) {
    lv().setFlag("use13", true);
    go("s31");
    ASSERT_EQ(frameOf("sidewall"), 2);
    for (int k = 0; k < 4; ++k) clip(patch(k))->gotoAndStop(frames[static_cast<size_t>(k)]);
  }
};

TEST_F(Level6Test, EveryItemMeetsEachTargetInOneRuleOnly) {
  std::set<std::pair<int, int>> pairs;
  for (const auto& r : lv().spec().rules) {
    for (int item : r.items) {
      for (int target : r.targets)
        EXPECT_TRUE(pairs.insert({item, target}).second) << item << " on " << target;
    }
  }
}

// Each wall row alone, for every liquid and every number of patches already painted: the tap
// paints the first unpainted patch only, with that liquid's paint, and keeps the syringe.
TEST_F(Level6Test, EachColourWallRowPaintsTheNextPatchOnly) {
  for (int item = 31; item <= 34; ++item) {
    give(item);
    for (int liquid = 1; liquid <= 4; ++liquid) {
      for (int painted = 0; painted < 3; ++painted) {
        std::array<int, 4> before = {1, 1, 1, 1};
        for (int k = 0; k < painted; ++k) before[static_cast<size_t>(k)] = 2 + k;
        wallWith(before);
        clip("inventory.obj" + std::to_string(item))->gotoAndStop(liquid);
        useOn(item, "sidewall.hitobj22");
        SCOPED_TRACE("item " + std::to_string(item) + ", liquid " + std::to_string(liquid) + ", painted " +
                     std::to_string(painted));
        for (int k = 0; k < 4; ++k) {
          int want = k == painted ? kPaint[static_cast<size_t>(liquid)] : before[static_cast<size_t>(k)];
          EXPECT_EQ(frameOf(patch(k)), want) << kPatches[static_cast<size_t>(k)];
        }
        EXPECT_EQ(frameOf("sidewall.colorsk"), 2);
        EXPECT_TRUE(lv().flag("use" + std::to_string(item + 12)));
        EXPECT_TRUE(lv().holds(item));
        EXPECT_FALSE(lv().flag("openhand"));
      }
    }
  }
}

// The last patch runs the check: the chart's colours with the chart seen open the hand, take the
// four syringes and go to the side wall; the same colours before the chart was seen, or a wrong
// colour, wash the wall and keep the syringes.
TEST_F(Level6Test, TheLastPatchChecksTheWall) {
  struct Case {
    const char* what;
    bool chartSeen;
    int lastLiquid;  // icon frame of the syringe painting the last patch
    bool opens;
  };
  const Case cases[] = {{"right colours, chart seen", true, 1, true},
                        {"right colours, chart not seen", false, 1, false},
                        {"a wrong last colour", true, 2, false}};
  for (const auto& c : cases) {
    show("level6");
    SCOPED_TRACE(c.what);
    for (int item = 31; item <= 34; ++item) give(item);
    lv().setFlag("ph10", c.chartSeen);
    wallWith({kTarget[0], kTarget[1], kTarget[2], 1});
    clip("inventory.obj31")->gotoAndStop(c.lastLiquid);
    useOn(31, "sidewall.hitobj22");
    EXPECT_EQ(lv().flag("openhand"), c.opens);
    for (int item = 31; item <= 34; ++item) EXPECT_EQ(lv().holds(item), !c.opens) << item;
    if (c.opens) {
      EXPECT_EQ(lv().currentLabel(), "s30");
      EXPECT_EQ(frameOf("sidewall"), 3);
    } else {
      EXPECT_EQ(lv().currentLabel(), "s31");
      for (int k = 0; k < 4; ++k) EXPECT_EQ(frameOf(patch(k)), 1) << kPatches[static_cast<size_t>(k)];
    }
  }
}

// The check consumes items 31 to 34; one of them not in the bar is simply left alone.
TEST_F(Level6Test, TheCheckLeavesASyringeNotHeldAlone) {
  for (int item = 32; item <= 34; ++item) give(item);
  lv().setFlag("ph10", true);
  wallWith({kTarget[0], kTarget[1], kTarget[2], 1});
  clip("inventory.obj34")->gotoAndStop(1);
  useOn(34, "sidewall.hitobj22");
  ASSERT_TRUE(lv().flag("openhand"));
  for (int item = 31; item <= 34; ++item) EXPECT_FALSE(lv().holds(item)) << item;
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(lv().slot(k)->number("objId"), 0) << "slot " << k;
}

// The machine offers its left socket on frame 5 only, and that socket takes a handle only while
// none is in it: the second handle can only go into the right socket, which uses the item up.
TEST_F(Level6Test, TheLeftSocketTakesOneHandle) {
  go("s14");
  auto machine = clip("machine1");
  for (int f = 1; f <= 7; ++f) {
    machine->gotoAndStop(f);
    EXPECT_EQ(machine->child("hitobj7") != nullptr, f == 5) << "frame " << f;
  }
  lv().setNumber("ggcout", 2);
  lv().setFlag("ggvar", true);
  give(12);
  machine->gotoAndStop(5);
  lv().setFlag("use7", true);  // as if a handle were in, the socket still offered
  useOn(12, "machine1.hitobj7");
  EXPECT_FALSE(lv().flag("use8"));
  EXPECT_EQ(toNumber(*lv().field("ggcout")), 2);
  EXPECT_EQ(frameOf("machine1"), 5);
  lv().setFlag("use7", false);
  useOn(12, "machine1.hitobj7");
  EXPECT_TRUE(lv().flag("use7"));
  EXPECT_EQ(toNumber(*lv().field("ggcout")), 1);
  EXPECT_EQ(frameOf("machine1"), 6);
  useOn(12, "machine1.hitobj8");
  EXPECT_TRUE(lv().flag("use8"));
  EXPECT_EQ(frameOf("machine1"), 7);
  EXPECT_FALSE(lv().holds(12));
}

}  // namespace
}  // namespace velmora::test
