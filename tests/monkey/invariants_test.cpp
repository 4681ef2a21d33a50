// The monkey's checks catch what they are for: each fault is made by hand on a real game and
// must be named, or a passing monkey run would prove nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/level_scene.h"
#include "game_host.h"
#include "invariants.h"
#include "platform/clip.h"
#include "platform/stage.h"

namespace velmora::monkey {
namespace {

// Into level 2 through the level page, with its scene started.
std::shared_ptr<LevelScene> enterLevel2(GameHost& h) {
  h.root().setField("selectCnt", 2.0);
  h.wait(4500);
  h.tap(h.root().child("play_btn"));
  h.tap(h.root().find("coml.comlevel.levl2"));
  h.frames(2);
  return std::dynamic_pointer_cast<LevelScene>(h.root().currentLevel());
}

// The monkey plays the shipped levels only when their libraries load; a refused one would
// leave its host empty and the run would pass without playing it.
TEST(MonkeyChecks, ShippedLevelsAreLevelScenes) {
  GameHost h(1);
  for (const char* name : {"level1", "level2", "level3", "level4", "level5", "level6", "level7", "level8",
                           "level9", "level10", "level11"}) {
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelScene>(h.rt().content().create(name))) << name;
  }
}

TEST(MonkeyChecks, HoldOnAFreshGame) {
  GameHost h(1);
  h.wait(4500);
  EXPECT_EQ(brokenInvariant(h), "");
  ASSERT_TRUE(enterLevel2(h));
  EXPECT_EQ(brokenInvariant(h), "");
}

TEST(MonkeyChecks, StageListenerOfADetachedWidgetIsNamed) {
  GameHost h(1);
  h.wait(4500);
  auto widget = std::make_shared<Clip>();
  h.root().addChild(widget);
  h.rt().stage().addListener(EventType::MouseMove, {widget.get(), "move"}, [](Event&) {});
  EXPECT_EQ(stageListenersBroken(h), "");
  h.root().removeChild(widget);
  EXPECT_NE(stageListenersBroken(h), "");
}

TEST(MonkeyChecks, InventoryFaultsAreNamed) {
  struct Case {
    const char* what;
    void (*spoil)(LevelScene&);
  };
  const Case cases[] = {
      {"a gap before a taken slot",
       [](LevelScene& l) { l.slot(2)->setField("free", 1.0), l.slot(2)->setField("objId", 5.0); }},
      {"an item in two slots",
       [](LevelScene& l) {
         for (int k : {1, 2}) l.slot(k)->setField("free", 1.0), l.slot(k)->setField("objId", 5.0);
       }},
      {"an icon naming another slot",
       [](LevelScene& l) {
         l.slot(1)->setField("free", 1.0), l.slot(1)->setField("objId", 5.0);
         l.icon(5)->setField(l.family().iconSlotField, 3.0);
       }},
      {"an empty slot holding an item", [](LevelScene& l) { l.slot(1)->setField("objId", 5.0); }},
  };
  for (const Case& c : cases) {
    GameHost h(1);
    auto level = enterLevel2(h);
    ASSERT_TRUE(level && level->icon(5));
    ASSERT_EQ(inventoryBroken(h), "") << c.what;
    c.spoil(*level);
    EXPECT_NE(inventoryBroken(h), "") << c.what;
  }
}

// A zoom room holds whole and zoomed; its back button beside a hotspot is named.
TEST(MonkeyChecks, ZoomRoomHoldsWholeAndZoomed) {
  GameHost h(1);
  h.root().setLev(8);
  h.root().gotoPage("addlevel");
  h.frames(2);
  h.wait(0);
  auto level = std::dynamic_pointer_cast<LevelScene>(h.root().currentLevel());
  ASSERT_TRUE(level && level->child("hit1"));
  EXPECT_EQ(brokenInvariant(h), "");
  h.tap(level->child("hit1"));
  h.wait(1000);
  ASSERT_TRUE(level->child("pback_btn")->visible());
  EXPECT_EQ(brokenInvariant(h), "");
  level->child("hit2")->setVisible(true);
  EXPECT_NE(zoomBroken(h), "");
}

TEST(MonkeyChecks, UnreadableStoreIsNamed) {
  GameHost h(1);
  std::ofstream(h.dataDir() / "Velmora.json") << "{\"selectCnt\": ";
  EXPECT_NE(storeBroken(h), "");
}

}  // namespace
}  // namespace velmora::monkey
