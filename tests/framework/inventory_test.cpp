/*
 * Drives the inventory bar by taps and direct calls, then reads back which item each slot holds,
 * where the icons stand and whether the arrows are on. A held item and its slot are tied both
 * ways: the slot stores the item's number and refid gives the slot's, so pickups and consumes have
 * to keep the two in step. A page shows five slots and scount1 counts pages from 0, so the first
 * slot on view is 5 * scount1 + 1. The last test compares the level's own slot and icon lookups
 * with the child list.
 */
#include "level_fixture.h"

namespace velmora::test {

using Inventory = LevelTest;

TEST_F(Inventory, PickupsFillSlotsInOrderAndSetTakenFlags) {
  takeAll({3, 1, 2});
  EXPECT_EQ(bar(), (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(flag("n1"));
  EXPECT_FALSE(at("object1")->visible());
  // Item 2 was taken third, so it belongs to slot 3: slots follow the order of taking, not the
  // item numbers.
  EXPECT_EQ(refid(2), 3);
  EXPECT_EQ(lv().icon(2)->x(), lv().slot(3)->x());
}

TEST_F(Inventory, ConsumeCompactsKeepingOrder) {
  takeAll({1, 2, 3, 4, 6});
  lv().consume(3);
  EXPECT_EQ(bar(), (std::vector<int>{1, 2, 4, 6}));
  EXPECT_EQ(refid(4), 3);
  EXPECT_EQ(refid(6), 4);
  EXPECT_EQ(lv().icon(6)->x(), lv().slot(4)->x());
  EXPECT_FALSE(lv().icon(3)->visible());
}

// A refid outlives its item's stay in the bar, so consume must also compare the item the slot
// holds. Going by refid alone, the last consume(2) would take item 3 out of slot 2.
TEST_F(Inventory, ConsumingAnItemWithoutASlotChangesNothing) {
  takeAll({1, 2});
  lv().consume(9);  // never taken
  lv().consume(2);
  lv().consume(2);  // already consumed
  EXPECT_EQ(bar(), std::vector<int>{1});
  takeAll({3});
  lv().consume(2);  // its old refid now names item 3's slot
  EXPECT_EQ(bar(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(lv().icon(3)->visible());
}

// Page 0 shows slots 1 to 5, so its next arrow depends on slot 6, which empties again when a
// consume moves the sixth item down to slot 5.
TEST_F(Inventory, SixthItemTurnsNextArrowOnAndAConsumeTurnsItOff) {
  takeAll({1, 2, 3, 4, 6});
  EXPECT_FALSE(nextOn());
  take(9);
  EXPECT_TRUE(nextOn());
  lv().consume(2);
  EXPECT_FALSE(nextOn());
  EXPECT_DOUBLE_EQ(at("next_inv")->alpha(), 0.5);
}

TEST_F(Inventory, PagesMoveSlotsAndParkEarlierOnes) {
  takeAll({1, 2, 3, 4, 6, 9, 10});
  // Read before the page turns, because turning moves the slots themselves.
  double home1 = lv().slot(1)->x(), home3 = lv().slot(3)->x();
  tap("next_inv");
  EXPECT_EQ(num("scount1"), 1);
  EXPECT_DOUBLE_EQ(lv().slot(6)->x(), home1);
  EXPECT_DOUBLE_EQ(lv().icon(9)->x(), home1);
  EXPECT_DOUBLE_EQ(lv().slot(1)->y(), LevelScene::kParkedY);
  EXPECT_TRUE(prevOn());
  EXPECT_FALSE(nextOn());  // slot 11 is empty
  take(11);                // slot 8 stands at home 3 on this page
  EXPECT_DOUBLE_EQ(lv().icon(11)->x(), home3);
  tap("prev_inv");
  EXPECT_EQ(num("scount1"), 0);
  EXPECT_FALSE(prevOn());
  EXPECT_TRUE(nextOn());
  EXPECT_DOUBLE_EQ(lv().slot(1)->x(), home1);
}

// With eleven items slot 11 is filled, which turns the arrow on for page 1. Page 2 shows slots 11
// to 15 and finds slot 16 empty, yet the arrow gets 0.58 instead of page 0's 0.5 and its hit area
// stays visible.
TEST_F(Inventory, PageTwoOpensWithTheFarAlphaWhenSlotSixteenIsEmpty) {
  takeAll({1, 2, 3, 4, 6, 9, 10, 11, 12, 13, 14});
  tap("next_inv");
  EXPECT_TRUE(nextOn());
  tap("next_inv");
  EXPECT_EQ(num("scount1"), 2);
  EXPECT_DOUBLE_EQ(at("next_inv")->alpha(), 0.58);
  EXPECT_TRUE(at("next_hit")->visible());
  takeAll({15, 16, 17, 18, 20});  // the sixteenth item
  EXPECT_TRUE(nextOn());
}

TEST_F(Inventory, PageOneBackFromPageTwoKeepsNextOffWhileItsFlagIsClear) {
  takeAll({1, 2, 3, 4, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20});
  tap("next_inv");
  tap("next_inv");
  // Eleven of the sixteen items go, last slot first, leaving 1, 2, 3, 4 and 6 in slots 1 to 5.
  for (int item : {20, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9}) lv().consume(item);
  tap("prev_inv");  // page 1, five items held: checkout clears inVar1
  ASSERT_EQ(num("scount1"), 1);
  ASSERT_FALSE(flag("inVar1"));
  // Taking a pickup hides it, so these are shown again before being taken a second time. Five held
  // plus six makes eleven, which puts item 14 in slot 11.
  for (int item : {9, 10, 11, 12, 13, 14}) at("object" + std::to_string(item))->setVisible(true);
  takeAll({9, 10, 11, 12, 13, 14});  // slot 11 taken, but test 1 keeps the arrow off
  EXPECT_EQ(slotItem(11), 14);
  EXPECT_FALSE(nextOn());
  tap("prev_inv");
  tap("next_inv");
  EXPECT_TRUE(nextOn());
}

// The handler is called directly because the bar is empty. Four calls reach page 4, which starts
// at slot 21; a fifth must move neither the count nor the slots.
TEST_F(Inventory, NextOnTheLastPageChangesNothing) {
  for (int i = 0; i < 4; ++i) {
    Event e;
    lv().movenextInv(e);
  }
  double x21 = lv().slot(21)->x();
  Event e;
  lv().movenextInv(e);
  EXPECT_EQ(num("scount1"), 4);
  EXPECT_DOUBLE_EQ(lv().slot(21)->x(), x21);
}

TEST_F(Inventory, FullBarStoresNothingMore) {
  // A slot whose free field is 1 counts as occupied, so this fills the bar without pickups. The
  // search then ends at 31, one past the last slot, and item 1 keeps refid 0.
  for (int k = 1; k <= 30; ++k) lv().slot(k)->setField("free", 1.0), lv().slot(k)->setField("objId", 99.0);
  take(1);
  EXPECT_TRUE(flag("n1"));
  EXPECT_EQ(num("space"), 31);
  EXPECT_EQ(refid(1), 0);
  EXPECT_EQ(slotItem(30), 99);
}

TEST_F(Inventory, StackedPiecesShareOneIconAndCountDown) {
  tap("piece1");
  EXPECT_EQ(bar(), std::vector<int>{7});
  EXPECT_EQ(std::dynamic_pointer_cast<TextField>(lv().icon(7)->child("count_txt"))->text(), "1");
  tap("piece2");
  EXPECT_EQ(bar(), std::vector<int>{7});
  EXPECT_TRUE(flag("kdone"));
  EXPECT_TRUE(flag("k2"));
  go("s2");
  tapObject(*lv().icon(7));
  tap("hitobj6");
  // Each use spends one piece, from 2 to 1 to 0; the shared icon keeps its slot until the last is
  // gone.
  EXPECT_EQ(num("pieces"), 1);
  EXPECT_EQ(bar(), std::vector<int>{7});
  tapObject(*lv().icon(7));
  tap("hitobj6");
  EXPECT_TRUE(bar().empty());
  EXPECT_EQ(std::dynamic_pointer_cast<TextField>(lv().icon(7)->child("count_txt"))->text(), "0");
}

// The level keeps its inventory's slots and icons as it last looked them up; after each change
// to the child lists below it must give what a plain lookup by name gives.
TEST_F(Inventory, SlotsAndIconsFollowTheInventorysChildren) {
  const std::string slotName = lv().family().slot, iconName = lv().family().icon;
  auto plain = [&](const std::string& prefix, int k) {
    auto inv = lv().child("inventory");
    return inv ? inv->child(prefix + std::to_string(k)) : nullptr;
  };
  auto agrees = [&](const char* what) {
    for (int k = 1; k <= LevelScene::kSlots; ++k) {
      EXPECT_EQ(lv().slot(k), plain(slotName, k)) << what << ", slot " << k;
      EXPECT_EQ(lv().icon(k), plain(iconName, k)) << what << ", icon " << k;
      EXPECT_EQ(lv().slots()[static_cast<size_t>(k)], plain(slotName, k).get()) << what << ", slot " << k;
    }
    EXPECT_EQ(lv().inventory(), lv().child("inventory")) << what;
  };
  agrees("as loaded");
  auto inv = lv().inventory();
  ASSERT_TRUE(inv && lv().slot(3) && lv().icon(2));
  lv().slot(3)->setName("renamed");
  agrees("a slot renamed away");
  inv->child("renamed")->setName(slotName + "3");
  agrees("and back");
  auto twin = std::make_shared<Clip>();
  twin->setName(slotName + "2");
  // A lookup by name returns the first match, so the twin at index 0 hides the original slot 2;
  // adding it again moves it to the end and the original is found once more.
  inv->addChildAt(twin, 0);
  agrees("a second slot 2 below the first");
  inv->addChild(twin);
  agrees("moved above it");
  twin->removeFromParent();
  lv().icon(2)->removeFromParent();
  agrees("an icon removed");
  auto late = std::make_shared<Clip>();
  late->setName(iconName + "2");
  inv->addChild(late);
  agrees("another added in its place");
  auto other = std::make_shared<Clip>();
  other->addChild(std::make_shared<Clip>());
  other->children().front()->setName(slotName + "1");
  // The old inventory gives up its name first, or the lookup would still find it. The new one
  // holds only slot 1, so the other slots and the icons must turn null.
  inv->setName("old inventory");
  other->setName("inventory");
  lv().addChild(other);
  agrees("the inventory replaced");
  other->removeFromParent();
  agrees("and gone");
}

}  // namespace velmora::test
