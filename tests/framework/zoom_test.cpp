// The zoom navigation on a small level of two zoom rooms (tests/data/framework/zoomlevel.json).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "level_harness.h"
#include "platform/content_loader.h"

namespace velmora::test {

namespace {

const std::string kZoomLevel = std::string(VELMORA_TEST_DATA) + "/framework/zoomlevel.json";

class Zoom : public LevelHarness {
 public:
  void SetUp() override {
    // The vocabulary has to be filled before loading, which is given it, and the classes installed
    // from the loaded libraries before the level is shown.
    registry.registerVocabulary(vocabulary);
    auto libs = loadLibraries(rt.content(), {kZoomLevel}, vocabulary);
    registry.installClasses(rt.content(), libs);
    show("level60");
    rt.advanceFrames(1);  // frame 1 plays on into the room
    // A wait of no length runs the room's start step, which is due at the present time.
    wait(0);
  }

  // Taps a control and returns the time at which the press was handled.
  int64_t tapAt(std::string_view path) {
    // EXPECT with an early return stands in for ASSERT, which cannot be used in a function that
    // returns a value. Callers add offsets to the returned time, so their deadlines count from the
    // press itself.
    auto o = at(path);
    EXPECT_TRUE(o) << "no " << path;
    if (!o) return rt.now();
    pressAt(centre(*o));
    return rt.now();
  }
  // A missing child counts as not shown, the same as a hidden one.
  bool shown(std::string_view path) {
    auto o = at(path);
    return o && o->visible();
  }
  double prop(std::string_view path, double (DisplayObject::*get)() const) { return (*at(path).*get)(); }
  bool hotspotsShown(int k) {
    bool all = true;
    for (int i = 1; i <= k; ++i) all = all && shown("hit" + std::to_string(i));
    return all;
  }
  // Not the negation of hotspotsShown: with hit1 shown and hit2 hidden, both return false. A test
  // can therefore tell a half-switched set of hotspots from a fully hidden one.
  bool hotspotsHidden(int k) {
    bool none = true;
    for (int i = 1; i <= k; ++i) none = none && !shown("hit" + std::to_string(i));
    return none;
  }
  // The field is dereferenced unchecked, so the name must be one the level has.
  bool flag(std::string_view f) { return toNumber(*level->field(f)) != 0; }
  // Checks the first room at rest. The image's position is left to the caller because it depends
  // on the way there: x is 0 after a zoom-out but 10 on a fresh entry. The ASSERT ends only this
  // helper, not the calling test.
  void expectWholeRoom(double sx, double sy) {
    auto img = at("baseImage");
    ASSERT_TRUE(img);
    EXPECT_DOUBLE_EQ(img->scaleX(), sx);
    EXPECT_DOUBLE_EQ(img->scaleY(), sy);
    EXPECT_FALSE(shown("pback_btn"));
    EXPECT_FALSE(shown("stop_mc"));
    EXPECT_TRUE(hotspotsShown(3));
    EXPECT_FALSE(flag("smyback1"));
  }
};

TEST_F(Zoom, ZoomInEndsAtTheFactorAboutTheHotspotAndShowsBackAfterTheSettleDelay) {
  ASSERT_EQ(lv().currentLabel(), "bg1");
  int64_t t = tapAt("hit1");
  EXPECT_TRUE(shown("stop_mc"));
  EXPECT_FALSE(shown("pback_btn"));
  EXPECT_TRUE(hotspotsHidden(3));
  EXPECT_EQ(lv().number("pzhbg1"), 1);
  EXPECT_EQ(lv().number("pnumm"), 2);
  EXPECT_TRUE(flag("smyback1"));
  // One millisecond before and exactly at the settle time pin the delay at 1000 ms from the press.
  rt.advanceTo(t + 999);
  EXPECT_FALSE(shown("pback_btn"));
  EXPECT_TRUE(shown("stop_mc"));
  rt.advanceTo(t + 1000);
  EXPECT_TRUE(shown("pback_btn"));
  EXPECT_FALSE(shown("stop_mc"));
  wait(100);
  auto img = at("baseImage");
  EXPECT_DOUBLE_EQ(img->scaleX(), 2);
  EXPECT_DOUBLE_EQ(img->scaleY(), 2);
  // The image's own point (200, 150) must land on the stage at (573.5, 329.5). At factor 2 that
  // puts the image at x = 573.5 - 400 = 173.5 and y = 329.5 - 300 = 29.5.
  EXPECT_DOUBLE_EQ(img->x(), 573.5 - 2 * 200);
  EXPECT_DOUBLE_EQ(img->y(), 329.5 - 2 * 150);
}

TEST_F(Zoom, ZoomOutReturnsToTheSavedScaleAndTheHotspotsOnlyWhenItCompletes) {
  // The two saved scales differ, so a zoom-out that restored one common scale to both axes would
  // fail.
  EXPECT_DOUBLE_EQ(lv().number("sx"), 0.9);
  EXPECT_DOUBLE_EQ(lv().number("sy"), 0.8);
  tapAt("hit1");
  wait(1100);
  int64_t t = tapAt("pback_btn");
  EXPECT_FALSE(shown("pback_btn"));
  EXPECT_FALSE(shown("stop_mc"));  // no blocker while zooming out
  // The zoom-out completes between 450 and 520 ms. Until then the hotspots stay hidden and
  // smyback1 stays set, although the back button has already gone.
  rt.advanceTo(t + 450);
  EXPECT_TRUE(hotspotsHidden(3));
  EXPECT_TRUE(flag("smyback1"));
  rt.advanceTo(t + 520);
  expectWholeRoom(0.9, 0.8);
  EXPECT_DOUBLE_EQ(at("baseImage")->x(), 0);  // not its authored place
  EXPECT_DOUBLE_EQ(at("baseImage")->y(), 0);
}

TEST_F(Zoom, PressFlagAndSettleJump) {
  tapAt("hit2");
  EXPECT_TRUE(flag("ph2"));
  EXPECT_EQ(lv().number("pnumm"), 4);
  wait(1100);
  EXPECT_EQ(lv().currentLabel(), "bg1");  // hotspot 2 has no settle step
  tapAt("pback_btn");
  // Outlasts the zoom-out, so that hit3 is showing again before it is tapped.
  wait(600);
  int64_t t = tapAt("hit3");
  rt.advanceTo(t + 999);
  EXPECT_EQ(lv().currentLabel(), "bg1");
  rt.advanceTo(t + 1000);
  EXPECT_EQ(lv().currentLabel(), "v1");
  EXPECT_FALSE(shown("stop_mc"));
}

TEST_F(Zoom, LeavingWhileZoomedAndComingBackShowsTheWholeRoomAfresh) {
  tapAt("hit3");
  wait(1100);
  ASSERT_EQ(lv().currentLabel(), "v1");
  tapAt("bbakbtn1");
  wait(0);
  ASSERT_EQ(lv().currentLabel(), "bg1");
  expectWholeRoom(0.9, 0.8);
  EXPECT_DOUBLE_EQ(at("baseImage")->x(), 10);  // fresh, at its authored place
  // A second listener left from the earlier entry would handle one press twice.
  EXPECT_EQ(at("hit1")->listenerCount(EventType::MouseDown), 1u);
  // The first start ran once across the entries; the room scale is saved at each.
  EXPECT_EQ(shell->calls, std::vector<std::string>{"startClock60"});
  // Spoils the old image before leaving. The saved sx still reads 0.9 afterwards, because it is
  // taken from the fresh image of the new entry.
  at("baseImage")->setScaleX(0.7);
  go("v1");
  go("bg1");
  wait(0);
  EXPECT_DOUBLE_EQ(lv().number("sx"), 0.9);
  EXPECT_EQ(shell->calls, std::vector<std::string>{"startClock60"});
}

TEST_F(Zoom, ACompletionOfARoomSinceLeftTouchesNothingOfTheRoomShownNow) {
  tapAt("hit1");
  wait(1100);
  tapAt("pback_btn");
  go("v1");
  go("bg1");  // re-entered within the zoom-out
  int64_t t = tapAt("hit2");
  // Had the old completion acted on this room, it would have shown the hotspots and cleared
  // smyback1 in the middle of the new zoom-in.
  rt.advanceTo(t + 600);  // the old zoom-out's completion fell due meanwhile
  EXPECT_TRUE(hotspotsHidden(3));
  EXPECT_TRUE(flag("smyback1"));
}

TEST_F(Zoom, TheDoorsZoomOutWorksWhileWholeToo) {
  int64_t t = tapAt("baseImage.door.knob");
  EXPECT_FALSE(shown("stop_mc"));
  // Even a whole room is moved: halfway, x lies between the authored 10 and the 0 at which a
  // zoom-out ends.
  rt.advanceTo(t + 250);
  EXPECT_GT(at("baseImage")->x(), 0);
  EXPECT_LT(at("baseImage")->x(), 10);
  rt.advanceTo(t + 520);
  expectWholeRoom(0.9, 0.8);
  EXPECT_DOUBLE_EQ(at("baseImage")->x(), 0);
  // While zoomed it zooms out as the back button does.
  tapAt("hit2");
  wait(1100);
  lv().zoomOut();
  EXPECT_FALSE(shown("pback_btn"));
  wait(520);
  expectWholeRoom(0.9, 0.8);
  // Called while a zoom-in moves, it ends whole: the settle hides the blocker, no back button.
  t = tapAt("hit2");
  rt.advanceTo(t + 300);
  lv().zoomOut();
  // Late enough for both endings: the zoom-out begun at 300 is over by 820, and the settle of the
  // interrupted zoom-in falls due at 1000.
  rt.advanceTo(t + 1100);
  expectWholeRoom(0.9, 0.8);
  EXPECT_FALSE(flag("ph2") && shown("pback_btn"));
}

TEST_F(Zoom, SecondRoomBackLeavesItWhileWholeAndItsButtonHidesWhileZoomed) {
  go("s1");
  wait(0);
  EXPECT_TRUE(shown("nxtbtn"));
  EXPECT_FALSE(shown("pbackk_btn"));
  int64_t t = tapAt("hit2");
  EXPECT_FALSE(shown("nxtbtn"));
  rt.advanceTo(t + 1000);
  EXPECT_TRUE(shown("pbackk_btn"));
  EXPECT_DOUBLE_EQ(at("baseImage")->scaleX(), 4);
  t = tapAt("pbackk_btn");
  // The room's own button follows the hotspots' rule: hidden from the press on a hotspot until the
  // zoom-out completes, not merely until it starts.
  rt.advanceTo(t + 450);
  EXPECT_FALSE(shown("nxtbtn"));
  rt.advanceTo(t + 520);
  EXPECT_TRUE(shown("nxtbtn"));
  EXPECT_TRUE(shown("hit1") && shown("hit2"));
  EXPECT_EQ(lv().currentLabel(), "s1");
  // Its back button while whole (it shows only when the level's data shows it) leaves the room.
  at("pbackk_btn")->setVisible(true);
  tapAt("pbackk_btn");
  EXPECT_EQ(lv().currentLabel(), "bg1");
}

TEST_F(Zoom, AutomaticZoomHappensOnceAndItsBackGoesThroughTheFirstRoomToAWholeSecond) {
  // With vvps set, entering s1 zooms by itself; sk is set on that entry and keeps later entries
  // whole, though vvps stays true.
  lv().setFlag("vvps", true);
  go("s1");
  EXPECT_TRUE(flag("sk"));
  EXPECT_TRUE(shown("pbackk_btn"));  // at once, with no blocker and no settle delay
  EXPECT_FALSE(shown("stop_mc"));
  EXPECT_FALSE(shown("nxtbtn"));
  EXPECT_FALSE(shown("hit1") || shown("hit2"));
  wait(1100);
  EXPECT_DOUBLE_EQ(at("baseImage")->scaleX(), 3);
  // The point (800, 400) of the image is brought to (573.5, 329.5) at factor 3, which gives x =
  // -1826.5 and y = -870.5.
  EXPECT_DOUBLE_EQ(at("baseImage")->x(), 573.5 - 3 * 800);
  EXPECT_DOUBLE_EQ(at("baseImage")->y(), 329.5 - 3 * 400);
  // Holding the old image keeps it alive, so a new image cannot reuse its address and make the
  // comparison below misleading.
  auto before = at("baseImage");
  tapAt("pbackk_btn");
  EXPECT_EQ(lv().currentLabel(), "s1");
  EXPECT_NE(at("baseImage"), before);  // entered afresh through "bg1"
  wait(0);
  EXPECT_DOUBLE_EQ(at("baseImage")->scaleX(), 1);
  EXPECT_TRUE(shown("nxtbtn"));
  EXPECT_TRUE(shown("hit1") && shown("hit2"));
  EXPECT_FALSE(shown("pbackk_btn"));
  go("bg1");
  go("s1");
  EXPECT_FALSE(shown("pbackk_btn"));
  EXPECT_TRUE(shown("hit2"));
}

// One way to break the zoom data: spoil edits the level's "zoom" object in place, and message is a
// part of the error text that must result. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct BadZoom {
  const char* name;
  std::function<void(nlohmann::json& zoom)> spoil;
  const char* message;
};

class ZoomLoadErrors : public ::testing::TestWithParam<BadZoom> {};

// Each case changes one thing in data that otherwise loads. The limits come from the rooms: bg1
// has three hotspots, so a fourth factor makes loading look for "hit4", and s1 has two, so an
// automatic zoom at hotspot 3 is just out of range.
const BadZoom kBadZoom[] = {
    {"RoomIsNoLabel", [](auto& z) { z["rooms"]["s9"] = z["rooms"]["bg1"]; },
     "rooms.s9: unknown room label \"s9\""},
    {"HotspotMissing", [](auto& z) { z["rooms"]["bg1"]["factors"].push_back(5); },
     "rooms.bg1.factors: no child \"hit4\" on the room's frame 2"},
    {"ImageMissing", [](auto& z) { z["rooms"]["s1"]["image"] = "room"; },
     "rooms.s1.image: no child \"room\""},
    {"BackOfTheOtherRoom", [](auto& z) { z["rooms"]["bg1"]["back"] = "pbackk_btn"; },
     "rooms.bg1.back: no child \"pbackk_btn\" on the room's frame 2"},
    {"SettleOfNoHotspot", [](auto& z) { z["rooms"]["bg1"]["onSettle"]["4"] = nlohmann::json::array(); },
     "rooms.bg1.onSettle.4: \"4\" is not a hotspot number 1..3"},
    {"PressActionUnknownFlag", [](auto& z) { z["rooms"]["bg1"]["onPress"]["2"][0]["flag"] = "ph9"; },
     "unknown flag \"ph9\""},
    {"FactorNotAboveZero", [](auto& z) { z["rooms"]["bg1"]["factors"][1] = 0; },
     "rooms.bg1.factors[1]: must be above 0"},
    {"AutoOnceUndeclared", [](auto& z) { z["rooms"]["s1"]["auto"]["once"] = "done"; },
     "rooms.s1.auto.once: unknown flag \"done\""},
    {"AutoHotspotOutOfRange", [](auto& z) { z["rooms"]["s1"]["auto"]["hotspot"] = 3; },
     "rooms.s1.auto.hotspot"},
    {"HiddenControlMissing", [](auto& z) { z["rooms"]["bg1"]["hideWhileZoomed"] = {"nxtbtn"}; },
     "rooms.bg1.hideWhileZoomed[0]: no child \"nxtbtn\""},
    {"UnknownKey", [](auto& z) { z["rooms"]["bg1"]["factor"] = 3; }, "unknown key \"factor\""},
};

// Parses the file anew for each case, so no spoiled entry carries over, and loads the changed text
// under the name "bad.json". The error must hold both the path to the zoom data and the case's own
// message; loading without an exception is a failure.
TEST_P(ZoomLoadErrors, NameTheEntry) {
  std::ifstream in(kZoomLevel);
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments make bad syntax throw and let the data file contain comments.
  auto doc = nlohmann::json::parse(text.str(), nullptr, true, true);
  GetParam().spoil(doc["symbols"]["level60"]["behaviour"]["zoom"]);
  FrameworkRegistry registry;
  BehaviourVocabulary vocabulary;
  registry.registerVocabulary(vocabulary);
  ContentSet content;
  try {
    loadLibraryText(content, doc.dump(), "bad.json", vocabulary);
    ADD_FAILURE() << "loaded";
  } catch (const std::exception& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("bad.json: symbols.level60.behaviour.zoom"), std::string::npos) << m;
    EXPECT_NE(m.find(GetParam().message), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Zoom, ZoomLoadErrors, ::testing::ValuesIn(kBadZoom),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace

}  // namespace velmora::test
