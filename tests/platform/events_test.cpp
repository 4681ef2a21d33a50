/*
 * Drives a staged display tree with simulated input and checks which object hears it, how often
 * and in which coordinates. Tests hang clips under the root, register listeners, then deliver
 * input either through tap or by queueing events and calling advanceFrames, which must come before
 * the expectations because queued input has no effect until a frame runs. Where only the choice of
 * target matters, the stage is asked directly with targetAt and no event is sent. Counter holds
 * the tallies that the member-function listeners leave behind.
 */
#include <gtest/gtest.h>

#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Derives from Clip so its methods can be registered through on(), yet the tests never add it to
// the tree: it only owns the handlers and their tallies.
struct Counter : Clip {
  int presses = 0, clicks = 0;
  std::vector<std::string> seenTargets;
  void onPress(Event& e) {
    ++presses;
    // Records the object whose listener is running, which under bubbling differs from the object
    // that was hit.
    seenTargets.push_back(e.currentTarget->name());
  }
  void onClick(Event&) { ++clicks; }
};

}  // namespace

TEST(Events, IdenticalListenerIsRegisteredOnce) {
  StagedRuntime s;
  auto owner = std::make_shared<Counter>();
  auto button = solidClip("btn");
  s.root->addChild(button);
  for (int i = 0; i < 3; ++i) button->on(EventType::MouseDown, owner.get(), &Counter::onPress);
  EXPECT_EQ(button->listenerCount(EventType::MouseDown), 1u);
  // The two lambdas are distinct types, so only the equal key can make the second registration a
  // duplicate. The count goes from 1 to 2, not to 3.
  button->addListener(EventType::MouseDown, {nullptr, "explicit"}, [](Event&) {});
  button->addListener(EventType::MouseDown, {nullptr, "explicit"}, [](Event&) {});
  EXPECT_EQ(button->listenerCount(EventType::MouseDown), 2u);
  s.tap({50, 50});
  EXPECT_EQ(owner->presses, 1);
}

TEST(Events, HitTestingRules) {
  struct Case {
    const char* what;
    void (*arrange)(DisplayObject& button, DisplayObject& blocker);
    bool buttonTakesPress;
  } cases[] = {
      {"a blocker on top takes the press", [](DisplayObject&, DisplayObject&) {}, false},
      {"a hidden blocker does not", [](DisplayObject&, DisplayObject& b) { b.setVisible(false); }, true},
      {"a blocker at alpha 0 still does", [](DisplayObject&, DisplayObject& b) { b.setAlpha(0); }, false},
      {"a pointer-disabled blocker does not",
       [](DisplayObject&, DisplayObject& b) {
         // Both switches are needed: with only the children's one off, a container becomes the
         // target itself, as ContainerWithChildrenPointerOffIsTheTarget shows.
         b.setPointerEnabled(false);
         b.setChildrenPointerEnabled(false);
       },
       true},
      {"a blocker of scale 0 does not", [](DisplayObject&, DisplayObject& b) { b.setScaleY(0); }, true},
      {"a hidden button takes nothing",
       [](DisplayObject& btn, DisplayObject& b) {
         // The blocker is hidden too, otherwise it would take the press and the case would pass
         // whatever the button's own visibility did.
         b.setVisible(false);
         btn.setVisible(false);
       },
       false},
  };
  for (auto& c : cases) {
    StagedRuntime s;
    auto owner = std::make_shared<Counter>();
    auto button = solidClip("btn");
    auto blocker = solidClip("blocker");
    s.root->addChild(button);
    // Added after the button, so it lies above it at the tapped point.
    s.root->addChild(blocker);
    button->on(EventType::MouseDown, owner.get(), &Counter::onPress);
    c.arrange(*button, *blocker);
    s.tap({50, 50});
    EXPECT_EQ(owner->presses == 1, c.buttonTakesPress) << c.what;
  }
}

// A title drawn over a control, as the level page's cards have it: a sibling text field above
// the control in the same container.
TEST(Events, TextOverAControlLeavesThePressToIt) {
  struct Case {
    const char* what;
    bool textTakesPresses;
    const char* target;
  } cases[] = {
      {"text that does not take presses lets them through", false, "btn"},
      {"text made to take presses takes them itself", true, "title"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    StagedRuntime s;
    auto card = std::make_shared<Clip>();
    card->setName("card");
    auto button = solidClip("btn");
    auto title = std::make_shared<TextField>(100, 30);
    title->setName("title");
    title->setText("level 1");
    if (c.textTakesPresses) title->setPointerEnabled(true);
    card->addChild(button);
    card->addChild(title);
    s.root->addChild(card);
    // The point lies inside the 100 by 30 text as well as the button; at y 50 it would miss the
    // text and prove nothing.
    auto target = s.rt.stage().targetAt({50, 15});
    ASSERT_TRUE(target);
    EXPECT_EQ(target->name(), c.target);
  }
}

TEST(Events, ContainerWithChildrenPointerOffIsTheTarget) {
  StagedRuntime s;
  auto outer = solidClip("outer");
  auto inner = solidClip("inner");
  outer->addChild(inner);
  s.root->addChild(outer);
  EXPECT_EQ(s.rt.stage().targetAt({50, 50}), inner);
  outer->setChildrenPointerEnabled(false);
  EXPECT_EQ(s.rt.stage().targetAt({50, 50}), outer);
}

TEST(Events, BubblingGivesTheRegisteredObject) {
  StagedRuntime s;
  auto owner = std::make_shared<Counter>();
  auto outer = solidClip("outer");
  auto inner = solidClip("inner");
  outer->addChild(inner);
  s.root->addChild(outer);
  outer->on(EventType::MouseDown, owner.get(), &Counter::onPress);
  s.tap({50, 50});
  EXPECT_EQ(owner->seenTargets, (std::vector<std::string>{"outer"}));
}

TEST(Events, ClickNeedsPressAndReleaseOnOneObject) {
  StagedRuntime s;
  auto owner = std::make_shared<Counter>();
  auto a = solidClip("a", 0, 0);
  auto b = solidClip("b", 200, 0);
  s.root->addChild(a);
  s.root->addChild(b);
  a->on(EventType::Click, owner.get(), &Counter::onClick);
  s.rt.queueInput({InputEvent::Kind::Press, {50, 50}});
  // With b placed at x 200, x 250 falls inside it, so the press began on a and ends on another
  // object.
  s.rt.queueInput({InputEvent::Kind::Release, {250, 50}});
  s.rt.advanceFrames(1);
  EXPECT_EQ(owner->clicks, 0);
  s.tap({50, 50});
  EXPECT_EQ(owner->clicks, 1);
}

TEST(Events, StageWideMoveAndReleaseInLocalCoordinates) {
  StagedRuntime s;
  auto dial = solidClip("dial", 100, 100);
  s.root->addChild(dial);
  std::vector<Point> moves;
  bool released = false;
  // Registered on the stage, so the handler hears moves far from the dial. With the dial at (100,
  // 100), stage point (600, 400) becomes (500, 300) locally.
  s.rt.stage().addListener(EventType::MouseMove, {nullptr, "drag"},
                           [&](Event& e) { moves.push_back(e.localPoint(*dial)); });
  s.rt.stage().addListener(EventType::MouseUp, {nullptr, "drop"}, [&](Event&) { released = true; });
  s.rt.queueInput({InputEvent::Kind::Move, {600, 400}});  // over nothing
  s.rt.queueInput({InputEvent::Kind::Release, {600, 400}});
  s.rt.advanceFrames(1);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_DOUBLE_EQ(moves[0].x, 500);
  EXPECT_DOUBLE_EQ(moves[0].y, 300);
  EXPECT_TRUE(released);
}

TEST(Events, ListenerRemovedDuringDispatchIsSkippedAndTargetKeptAlive) {
  StagedRuntime s;
  auto button = solidClip("btn");
  s.root->addChild(button);
  int second = 0;
  std::weak_ptr<Clip> weak = button;
  button->addListener(EventType::MouseDown, {nullptr, "first"}, [&](Event& e) {
    e.currentTarget->removeListener(EventType::MouseDown, {nullptr, "second"});
    e.currentTarget->removeFromParent();
  });
  button->addListener(EventType::MouseDown, {nullptr, "second"}, [&](Event&) { ++second; });
  // Gives up the test's own reference, so once the first listener detaches the button, only the
  // running dispatch can keep it alive. Without this the weak pointer could not expire.
  button.reset();
  s.tap({50, 50});
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(weak.expired()) << "released once the dispatch returned";
}

TEST(Events, DeviceEventsReachListeners) {
  StagedRuntime s;
  int back = 0, active = 0, inactive = 0;
  s.rt.stage().addListener(EventType::KeyDown, {nullptr, "k"}, [&](Event& e) {
    // The comma joins both actions under the one condition, so other keys are neither counted nor
    // default-prevented.
    if (e.key == Key::Back) ++back, e.preventDefault();
  });
  s.root->addListener(EventType::Activate, {nullptr, "a"}, [&](Event&) { ++active; });
  s.root->addListener(EventType::Deactivate, {nullptr, "d"}, [&](Event&) { ++inactive; });
  s.rt.queueInput({InputEvent::Kind::Key, {}, Key::Back});
  s.rt.queueInput({InputEvent::Kind::Deactivate});
  s.rt.queueInput({InputEvent::Kind::Activate});
  s.rt.advanceFrames(1);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(inactive, 1);
}
