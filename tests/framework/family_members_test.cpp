// The inventory bar reads all of its slots and icons in one pass over the bar's children; that
// pass must find, for every member number, the very child a lookup by the member's name finds,
// whatever the children's names, order and changes.
#include <gtest/gtest.h>

#include "framework/names.h"
#include "platform/clip.h"

namespace velmora {
namespace {

// The plain lookup is the reference: for "slot1" to "slot30" the single pass must give the same
// pointer as child(), or null where no child bears that exact name.
void expectSameAsLookup(const DisplayObject& parent, const char* after) {
  auto members = membersOf(&parent, "slot", 30);
  // Entries are indexed by member number, so a maximum of 30 gives 31 of them; the assert leaves
  // the helper before a short result could be indexed.
  ASSERT_EQ(members.size(), 31u);
  EXPECT_EQ(members[0], nullptr) << after;
  for (int k = 1; k <= 30; ++k)
    EXPECT_EQ(members[static_cast<size_t>(k)], parent.child("slot" + std::to_string(k)))
        << after << ", slot " << k;
}

TEST(FamilyMembers, OnePassFindsWhatEachLookupFinds) {
  auto bar = std::make_shared<Clip>();
  auto add = [&](const char* name) {
    auto c = std::make_shared<Clip>();
    c->setName(name);
    bar->addChild(c);
    return c;
  };
  // "slot03" and "slotx3" must not pass for slot 3, "slot31" lies past the maximum, and the two
  // "slot2" children must resolve to the first.
  for (const char* name : {"slot1", "slot2", "slot2", "slot03", "slot", "slotx3", "slot31", "slot-4", "icon5",
                           "slot30", "slot7"})
    add(name);
  expectSameAsLookup(*bar, "built");
  // The steps build on each other: children()[1] is the first "slot2", and children()[0] in the
  // move is the "slot7" just added in front.
  struct Step {
    const char* what;
    void (*change)(Clip& bar);
  } steps[] = {
      {"a member renamed", [](Clip& b) { b.children()[0]->setName("slot9"); }},
      {"the first of two namesakes removed", [](Clip& b) { b.removeChild(b.children()[1]); }},
      {"a namesake added in front",
       [](Clip& b) {
         auto c = std::make_shared<Clip>();
         c->setName("slot7");
         b.addChildAt(c, 0);
       }},
      {"a member moved to the back", [](Clip& b) { b.addChild(b.children()[0]); }},
      {"a non-member renamed into the family", [](Clip& b) { b.child("icon5")->setName("slot5"); }},
  };
  for (auto& s : steps) {
    s.change(*bar);
    expectSameAsLookup(*bar, s.what);
  }
  EXPECT_EQ(membersOf(nullptr, "slot", 3).size(), 4u);
}

// 0 means no member. A sign, a leading zero or a trailing letter gives 0, and so does 2147483648,
// one more than a 32-bit int holds.
TEST(FamilyMembers, MemberNumberIsThePrefixAndTheNumberAsWritten) {
  struct Case {
    const char* name;
    int number;
  } cases[] = {{"slot7", 7},
               {"slot30", 30},
               {"slot07", 0},
               {"slot", 0},
               {"slot-3", 0},
               {"slot+3", 0},
               {"slotx", 0},
               {"slot3a", 0},
               {"slo7", 0},
               {"xslot3", 0},
               {"slot2147483647", 2147483647},
               {"slot2147483648", 0},
               {"slot99999999999", 0}};
  for (auto& c : cases) EXPECT_EQ(memberNumber(c.name, "slot"), c.number) << c.name;
}

}  // namespace
}  // namespace velmora
