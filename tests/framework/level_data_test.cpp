// Level data beyond the rules: list fields a level declares for its widgets, and the pointer
// event its controls answer.
#include "level_fixture.h"

namespace velmora::test {
namespace {

using LevelData = LevelTest;

TEST_F(LevelData, ListEntriesAreTheDeclaredListAndNothingPastItsEnd) {
  EXPECT_EQ(lv().listEntry("pusharray", 0), 3.0);
  EXPECT_EQ(lv().listEntry("pusharray", 2), 4.0);
  EXPECT_EQ(lv().listEntry("pusharray", 3), std::nullopt);
  EXPECT_EQ(lv().listEntry("pullarray", 0), std::nullopt);
}

// The test level again, its controls answering a click instead of a press.
class ClickLevel : public LevelTest {
 public:
  void SetUp() override {
    auto doc = testLevelDoc();
    doc["symbols"]["testlevel"]["behaviour"]["pointer"] = "click";
    showLibrary(doc, "click.json");
  }
  void pressOnly(std::string_view path) {
    Rect b = at(path)->stageBounds();
    rt.queueInput({InputEvent::Kind::Press, {b.x + b.w / 2, b.y + b.h / 2}});
    rt.queueInput({InputEvent::Kind::Release, {b.x - 5000, b.y - 5000}});
    rt.advanceFrames(1);
  }
};

TEST_F(ClickLevel, APressWithoutItsReleaseDoesNothing) {
  pressOnly("hit1");
  EXPECT_EQ(lv().currentLabel(), "bg1");
  tap("hit1");
  EXPECT_EQ(lv().currentLabel(), "s1");
  pressOnly("backbtn");
  EXPECT_EQ(lv().currentLabel(), "s1");
  tap("backbtn");
  EXPECT_EQ(lv().currentLabel(), "bg1");
}

TEST_F(ClickLevel, PickupsAndIconsAnswerTheClickOnce) {
  pressOnly("object1");
  EXPECT_FALSE(flag("n1"));
  take(1);
  EXPECT_TRUE(flag("n1"));
  EXPECT_EQ(lv().icon(1)->listenerCount(EventType::Click), 1u);
  EXPECT_EQ(lv().icon(1)->listenerCount(EventType::MouseDown), 0u);
}

// The level data a level's load checked is what its scenes get; a symbol made where a freed
// one lived gets level data of its own, never the old one.
TEST_F(LevelData, TheCheckedSpecServesTheLevelAndNeverAnotherSymbolAtItsAddress) {
  SymbolPtr loaded = rt.content().symbol("testlevel");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(levelSpecOf(loaded).get(), &lv().spec());
  EXPECT_EQ(levelSpecOf(loaded)->number, 50);

  // Each symbol in the same storage, so each lives at the address of the one freed before it.
  alignas(Symbol) unsigned char storage[sizeof(Symbol)];
  for (int number = 1; number <= 3; ++number) {
    std::shared_ptr<Symbol> s(new (storage) Symbol, [](Symbol* p) { p->~Symbol(); });
    s->name = "handmade";
    s->behaviour = "level";
    s->params = {{"number", number}, {"items", 0}};
    EXPECT_EQ(levelSpecOf(s)->number, number);
    EXPECT_EQ(levelSpecOf(s), levelSpecOf(s));
  }
}

}  // namespace
}  // namespace velmora::test
