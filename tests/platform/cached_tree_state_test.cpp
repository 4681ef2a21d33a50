// The display tree keeps derived state for speed: content bounds (which let hit testing skip
// subtrees away from the point) and the count of objects in each subtree that the frame loop
// visits, and what classes read once from a symbol for all its instances. Each case changes the
// tree (or the symbols) after that state was first used and checks that the answer follows.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/per_symbol.h"
#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// root > group (at 0,0) > inner (at 0,0) > target, a 100x100 box at 0,0.
struct Nest {
  StagedRuntime s;
  std::shared_ptr<Clip> group = std::make_shared<Clip>(), inner = std::make_shared<Clip>();
  std::shared_ptr<Clip> target = solidClip("target");
  Nest() {
    s.root->addChild(group);
    group->addChild(inner);
    inner->addChild(target);
  }
  DisplayObject::Ptr at(Point p) { return s.rt.stage().targetAt(p); }
};

}  // namespace

TEST(CachedTreeState, HitTestFollowsEveryChangeBelowACachedSubtree) {
  struct Case {
    const char* what;
    void (*change)(Nest& n);
    Point now;  // where the target is to be found after the change
    bool left = true;  // whether it has left (50, 50), where it was
  } cases[] = {
      {"the target moves", [](Nest& n) { n.target->setX(400); }, {450, 50}},
      {"its container moves", [](Nest& n) { n.inner->setY(300); }, {50, 350}},
      {"its container scales", [](Nest& n) { n.group->setScaleX(5); }, {450, 50}, false},
      {"its container rotates", [](Nest& n) { n.inner->setRotation(180); }, {-50, -50}},
      {"its art grows",
       [](Nest& n) {
         Art a;
         a.w = a.h = 600;
         std::static_pointer_cast<Shape>(n.target->children().front())->setArt(a);
       },
       {550, 550},
       false},
      {"it moves to another container",
       [](Nest& n) {
         auto other = std::make_shared<Clip>();
         other->setX(700);
         n.s.root->addChild(other);
         other->addChild(n.target);
       },
       {750, 50}},
      {"it is moved while detached and added again",
       [](Nest& n) {
         n.target->removeFromParent();
         n.target->setX(800);
         n.inner->addChild(n.target);
       },
       {850, 50}},
  };
  // Tested where it was first (bounds kept from before hold that point), then where it went,
  // each twice: answers at the same tree, whether its bounds were made again or not.
  for (auto& c : cases) {
    Nest n;
    ASSERT_EQ(n.at({50, 50}), n.target) << c.what;
    ASSERT_NE(n.at(c.now), n.target) << c.what;
    c.change(n);
    for (int again = 0; again < 2; ++again) {
      EXPECT_EQ(n.at({50, 50}) != n.target, c.left) << c.what;
      EXPECT_EQ(n.at(c.now), n.target) << c.what;
    }
  }
  // A child added far out of a cached subtree is found where it is, and no longer once gone.
  Nest n;
  n.at({50, 50});
  auto far = solidClip("far", 900, 500);
  n.inner->addChild(far);
  EXPECT_EQ(n.at({950, 550}), far);
  far->removeFromParent();
  EXPECT_EQ(n.at({950, 550}).get(), &n.s.rt.stage());
  EXPECT_EQ(n.at({50, 50}), n.target);
}

TEST(CachedTreeState, FrameLoopFindsPlayingClipsAndFrameListenersWhereverTheyArrive) {
  struct Case {
    const char* what;
    // Sets up something under `holder` (not yet on the stage when `early`), returns a counter
    // of the frames it sees.
    bool early;
  } cases[] = {{"added to a detached subtree that is attached later", true},
               {"added inside a subtree already on the stage", false}};
  for (auto& c : cases) {
    StagedRuntime s;
    auto sym = symbol(s.rt.content(), "spinner", 4);
    auto holder = std::make_shared<Clip>(), middle = std::make_shared<Clip>();
    holder->addChild(middle);
    if (!c.early) s.root->addChild(holder);
    s.rt.advanceFrames(1);
    auto spinner = std::make_shared<Clip>(sym);
    auto listener = std::make_shared<Clip>();
    int ticks = 0;
    middle->addChild(spinner);
    middle->addChild(listener);
    listener->addListener(EventType::EnterFrame, {nullptr, "count"}, [&](Event&) { ++ticks; });
    if (c.early) s.root->addChild(holder);
    s.rt.advanceFrames(3);
    EXPECT_EQ(spinner->currentFrame(), 4) << c.what;
    EXPECT_EQ(ticks, 3) << c.what;

    // Stopped, it stays; played again, it goes on; the listener removed, no more ticks.
    spinner->stop();
    s.rt.advanceFrames(1);
    EXPECT_EQ(spinner->currentFrame(), 4) << c.what;
    spinner->play();
    s.rt.advanceFrames(1);
    EXPECT_EQ(spinner->currentFrame(), 1) << c.what;
    listener->removeListener(EventType::EnterFrame, {nullptr, "count"});
    s.rt.advanceFrames(1);
    EXPECT_EQ(ticks, 5) << c.what;

    // Taken off the stage, nothing runs; another listener on a moved subtree still hears.
    holder->removeFromParent();
    s.rt.advanceFrames(1);
    EXPECT_EQ(spinner->currentFrame(), 2) << c.what;
    listener->addListener(EventType::EnterFrame, {nullptr, "again"}, [&](Event&) { ++ticks; });
    auto elsewhere = std::make_shared<Clip>();
    s.root->addChild(elsewhere);
    elsewhere->addChild(middle);
    s.rt.advanceFrames(1);
    EXPECT_EQ(ticks, 6) << c.what;
    EXPECT_EQ(spinner->currentFrame(), 3) << c.what;
    listener->removeAllListeners();
    spinner->gotoAndStop(1);
    s.rt.advanceFrames(2);
    EXPECT_EQ(ticks, 6) << c.what;
    EXPECT_EQ(spinner->currentFrame(), 1) << c.what;
  }
}

TEST(CachedTreeState, ReleaseSeesWhatThePressHandlerChanged) {
  struct Case {
    const char* what;
    void (*onPress)(DisplayObject& button);
    bool clicked;
  } cases[] = {
      {"nothing changed", [](DisplayObject&) {}, true},
      {"the button stops taking presses",
       [](DisplayObject& b) {
         b.setPointerEnabled(false);
         b.setChildrenPointerEnabled(false);
       },
       false},
      {"the button moves away", [](DisplayObject& b) { b.setX(500); }, false},
      {"the button is hidden", [](DisplayObject& b) { b.setVisible(false); }, false},
  };
  for (auto& c : cases) {
    StagedRuntime s;
    auto button = solidClip("btn");
    s.root->addChild(button);
    int clicks = 0;
    button->addListener(EventType::MouseDown, {nullptr, "press"},
                        [&](Event& e) { c.onPress(*e.currentTarget); });
    button->addListener(EventType::Click, {nullptr, "click"}, [&](Event&) { ++clicks; });
    s.tap({50, 50});
    EXPECT_EQ(clicks == 1, c.clicked) << c.what;
  }
}

// What a class reads from its symbol is kept per symbol object: a symbol loaded after the first
// one went (perhaps at its address) gets its own reading, never the old one's.
TEST(CachedTreeState, DataKeptPerSymbolBelongsToTheSymbolItWasMadeOf) {
  PerSymbol<std::string> kept;
  int reads = 0;
  auto read = [&](const Symbol& s) {
    ++reads;
    return s.params.value("word", std::string());
  };
  auto symbolSaying = [](const char* word) {
    auto s = std::make_shared<Symbol>();
    s->name = "dial";
    s->params = {{"word", word}};
    return SymbolPtr(s);
  };
  SymbolPtr first = symbolSaying("one");
  EXPECT_EQ(*kept.get(first, read), "one");
  EXPECT_EQ(*kept.get(first, read), "one");
  EXPECT_EQ(reads, 1);
  first.reset();
  for (const char* word : {"two", "three"}) {
    SymbolPtr later = symbolSaying(word);
    EXPECT_EQ(*kept.get(later, read), word);
  }
  EXPECT_EQ(reads, 3);
  SymbolPtr bad = symbolSaying("four");
  auto failing = [](const Symbol&) -> std::string { throw std::runtime_error("bad row"); };
  EXPECT_THROW(kept.get(bad, failing), std::runtime_error);
  EXPECT_EQ(*kept.get(bad, read), "four") << "a failed reading keeps nothing";
}
