// Level keys the later levels need beyond the first two levels' shape: more items than the bar
// has slots, and stacks whose pieces carry numbers of their own.
#include <string>

#include "level_fixture.h"

namespace velmora::test {

using nlohmann::json;

namespace {

// Every exact occurrence of the quoted text `from` in the dumped document becomes `to`.
json renamed(const json& doc, const std::vector<std::pair<std::string, std::string>>& names) {
  std::string text = doc.dump();
  for (auto& [from, to] : names) {
    std::string a = "\"" + from + "\"", b = "\"" + to + "\"";
    for (size_t at = text.find(a); at != std::string::npos; at = text.find(a, at + b.size()))
      text.replace(at, a.size(), b);
  }
  return json::parse(text);
}

}  // namespace

// The test level with 34 items: items 21 to 34 have icons and pickups of their own on the room.
class ManyItemsLevel : public LevelTest {
 public:
  static constexpr int kItems = 34;
  void SetUp() override {
    json doc = renamed(testLevelDoc(), {{"n1..n20", "n1..n34"}});
    json& scene = doc["symbols"]["testlevel"];
    scene["behaviour"]["items"] = kItems;
    for (int k = 21; k <= kItems; ++k) {
      std::string n = std::to_string(k);
      doc["symbols"]["inv"]["children"].push_back(
          {{"name", "obj" + n}, {"symbol", "icon"}, {"x", -300}, {"y", -300}});
      scene["children"].push_back({{"name", "object" + n},
                                   {"symbol", "pickup"},
                                   {"frames", "bg1"},
                                   {"x", 10 + 50 * (k - 21)},
                                   {"y", 300}});
      scene["actions"]["bg1"][1]["pickups"].push_back("object" + n);
    }
    showLibrary(doc, "many.json");
  }
};

TEST_F(ManyItemsLevel, ItemsBeyondThirtyAreWiredAndGlowButTheBarKeepsThirtySlots) {
  std::vector<int> order;
  for (int k = 1; k <= kItems; ++k) {
    if (k != 19) order.push_back(k);  // item 19 lies in a panel
  }
  for (int k : order) take(k);
  EXPECT_TRUE(flag("n34"));
  std::vector<int> first30(order.begin(), order.begin() + 30);
  EXPECT_EQ(bar(), first30);
  EXPECT_EQ(refid(33), 0) << "a full bar stores nothing more";
  lv().consume(33);  // holds no slot: nothing changes
  EXPECT_EQ(bar(), first30);
  auto icon34 = lv().icon(kItems);
  EXPECT_EQ(icon34->listenerCount(EventType::MouseDown), 1u) << "every icon selects its item";
  lv().consume(1);
  lv().addstorage(*icon34, kItems);  // taken while the bar was full: stored now by hand
  ASSERT_EQ(refid(kItems), 30);
  icon34->setGlow(GlowFilter{0xFFFFFF, 1, 7, 7});
  lv().clearGlow();
  EXPECT_FALSE(icon34->glow()) << "the glow range follows the item count";
}

// The test level's stack gathered from pieces 12 and 13 instead of 1 and 2.
class NumberedPiecesLevel : public LevelTest {
 public:
  void SetUp() override {
    json doc =
        renamed(testLevelDoc(), {{"piece1", "piece12"}, {"piece2", "piece13"}, {"k1", "k12"}, {"k2", "k13"}});
    json& stack = doc["symbols"]["testlevel"]["behaviour"]["stacks"][0];
    stack.erase("need");
    stack["pieces"] = {12, 13};
    showLibrary(doc, "pieces.json");
  }
};

TEST_F(NumberedPiecesLevel, PiecesSetTheirOwnFlagsAndCompleteAtTheirCount) {
  tap("piece13");
  EXPECT_TRUE(flag("k13"));
  EXPECT_FALSE(flag("kdone"));
  EXPECT_EQ(bar(), std::vector<int>{7});
  tap("piece12");
  EXPECT_TRUE(flag("k12"));
  EXPECT_TRUE(flag("kdone"));
  EXPECT_EQ(bar(), std::vector<int>{7}) << "one icon for every piece";
  EXPECT_EQ(std::dynamic_pointer_cast<TextField>(lv().icon(7)->child("count_txt"))->text(), "2");
}

}  // namespace velmora::test
