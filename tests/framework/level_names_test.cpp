// The test level with every part the engine finds by name renamed through its "names" block:
// hotspots, use targets, arrow covers, the back button and the blocker all follow the block.
#include <regex>

#include "level_fixture.h"

namespace velmora::test {
namespace {

class RenamedLevel : public LevelTest {
 public:
  void SetUp() override {
    std::string s = testLevelDoc().dump();
    // The word boundaries keep the patterns apart: "hit1" becomes "spot1", while "hitobj1" becomes
    // "useSpot1" and "hita1" stays as it is. The replacement runs over the dumped text, so child
    // names, action targets and rule entries change together and still refer to each other.
    for (auto [from, to] : {std::pair{R"(\bhitobj(\d+)\b)", "useSpot$1"},
                            {R"(\bhit(\d+)\b)", "spot$1"},
                            {R"(\bstop_mc\b)", "cover_mc"},
                            {R"(\bbackbtn\b)", "goBack"},
                            {R"(\bnext_hit\b)", "nextCover"},
                            {R"(\bprev_hit\b)", "prevCover"}})
      s = std::regex_replace(s, std::regex(from), to);
    auto doc = nlohmann::json::parse(s);
    // Numbered families give only their prefix, so "spot" finds spot1 and spot2; single parts give
    // their whole name.
    doc["symbols"]["testlevel"]["behaviour"]["names"] = {{"hotspot", "spot"},      {"useTarget", "useSpot"},
                                                         {"blocker", "cover_mc"},  {"back", "goBack"},
                                                         {"nextHit", "nextCover"}, {"prevHit", "prevCover"}};
    showLibrary(doc, "renamed.json");
  }
};

TEST_F(RenamedLevel, HotspotsAndUseTargetsAnswerUnderTheirNames) {
  tap("spot1");
  EXPECT_EQ(lv().currentLabel(), "s1");
  tap("goBack");
  EXPECT_EQ(lv().currentLabel(), "bg1");
  takeAll({2, 1, 3});
  go("s1");
  tapObject(*lv().icon(1));
  tap("useSpot1");
  EXPECT_TRUE(flag("use1"));
  EXPECT_TRUE(at("cover_mc")->visible()) << "the rule's blocker is the level's";
}

TEST_F(RenamedLevel, ArrowCoversFollowTheArrows) {
  // Six pickups uncover the next arrow; consuming item 2 leaves five, and the cover must come
  // back.
  takeAll({1, 2, 3, 4, 6, 9});
  EXPECT_FALSE(at("nextCover")->visible());
  lv().consume(2);
  EXPECT_TRUE(at("nextCover")->visible());
}

TEST_F(RenamedLevel, LevelEndShowsItsBlockerAndHidesItsBackButton) {
  // The flag is set before s4 is entered, so the door is already open for the tap on its knob.
  lv().setFlag("opencode", true);
  go("s2");
  go("s4");
  tap("exitdoor.knob");
  EXPECT_TRUE(at("cover_mc")->visible());
  EXPECT_FALSE(at("goBack")->visible());
}

// The message must quote the rejected name, and for a family such as "icon" it must mention
// "back", one of the single parts that can be named.
TEST(LevelNames, UnknownSinglePartIsALoadError) {
  std::string error;
  parseTarget("names:bak", &error);
  EXPECT_NE(error.find("not \"bak\""), std::string::npos) << error;
  parseTarget("names:icon", &error);
  EXPECT_NE(error.find("back"), std::string::npos) << "a numbered family is no single part: " << error;
}

}  // namespace
}  // namespace velmora::test
