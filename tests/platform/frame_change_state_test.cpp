// Frame changes create the same placements again and again, so the runtime keeps what it can
// between them: each placement's resolved symbol or class, a class's own frame scripts in place
// of a closure per instance, listeners keyed without allocation. Each case changes what that
// state stands for and checks that the answer follows.
#include <gtest/gtest.h>

#include <functional>

#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// A clip that says what made it.
std::shared_ptr<Clip> made(const std::string& by, SymbolPtr s) {
  auto c = std::make_shared<Clip>(std::move(s));
  c->setField("madeBy", Value(by));
  return c;
}

std::string madeBy(const DisplayObject::Ptr& o) {
  auto v = o ? o->field("madeBy") : std::nullopt;
  return v ? toText(*v) : std::string("plain");
}

// "holder" places "thing" on frame 2 only, so that every visit of frame 2 creates it anew.
struct Holder {
  StagedRuntime s;
  std::shared_ptr<Clip> holder;
  Holder() {
    symbol(s.rt.content(), "thing", 1);
    holder = std::make_shared<Clip>(symbol(s.rt.content(), "holder", 2, {instance("t", "thing", 2, 2)}));
    holder->stop();
    s.root->addChild(holder);
  }
  DisplayObject::Ptr visit() {
    holder->gotoAndStop(1);
    holder->gotoAndStop(2);
    return holder->child("t");
  }
};

}  // namespace

TEST(FrameChangeState, PlacementFollowsTheNamesItResolvesIn) {
  Holder h;
  auto first = h.visit();
  ASSERT_TRUE(first);
  EXPECT_EQ(madeBy(first), "plain");
  EXPECT_EQ(madeBy(h.visit()), "plain") << "created again from what it resolved to";

  // A class registered later for the same name wins from then on.
  h.s.rt.content().registerClass("thing", [](SymbolPtr s) { return made("first class", std::move(s)); });
  auto classed = h.visit();
  EXPECT_EQ(madeBy(classed), "first class");
  ASSERT_TRUE(std::dynamic_pointer_cast<Clip>(classed));
  EXPECT_EQ(std::static_pointer_cast<Clip>(classed)->symbol()->name, "thing") << "it still gets the symbol";

  // Registered again: the new factory replaces the old one in the same entry.
  h.s.rt.content().registerClass("thing", [](SymbolPtr s) { return made("second class", std::move(s)); });
  EXPECT_EQ(madeBy(h.visit()), "second class");
}

TEST(FrameChangeState, UnknownNameIsOfferedToTheResolverUntilItIsKnown) {
  StagedRuntime s;
  int asked = 0;
  s.rt.content().setResolver([&](std::string_view name) {
    ++asked;
    if (asked >= 2 && name == "late") symbol(s.rt.content(), "late", 1);
  });
  auto holder = std::make_shared<Clip>(symbol(s.rt.content(), "holder", 2, {instance("l", "late", 2, 2)}));
  holder->stop();
  s.root->addChild(holder);
  holder->gotoAndStop(2);
  EXPECT_EQ(holder->child("l"), nullptr);
  EXPECT_EQ(asked, 1);
  holder->gotoAndStop(1);
  holder->gotoAndStop(2);
  EXPECT_NE(holder->child("l"), nullptr) << "an unknown name is not remembered as unknown";
  EXPECT_EQ(asked, 2);
  holder->gotoAndStop(1);
  holder->gotoAndStop(2);
  EXPECT_NE(holder->child("l"), nullptr);
  EXPECT_EQ(asked, 2) << "a known name is not offered again";
}

TEST(FrameChangeState, OnePlacementResolvesPerPlacingSymbolAndPerContentSet) {
  // The same placement instantiated from two places: a level of names of its own, and the
  // shared names; then through a second content set.
  auto own = [](ContentSet& c, const std::string& library, const std::string& name) {
    auto s = std::make_shared<Symbol>();
    s->name = name, s->file = library + ".json", s->library = library, s->ownNames = true;
    c.addSymbol(s);
    return s;
  };
  Placement p = instance("x", "prop", 1, 1);
  ContentSet a;
  symbol(a, "prop", 1);  // the shared one
  auto levelProp = own(a, "level9", "prop");
  auto levelHolder = own(a, "level9", "holder");
  a.registerClassFor(*levelProp, [](SymbolPtr s) { return made("level class", std::move(s)); });
  EXPECT_EQ(madeBy(a.instantiate(p, levelHolder.get())), "level class");
  EXPECT_EQ(madeBy(a.instantiate(p, nullptr)), "plain");
  EXPECT_EQ(madeBy(a.instantiate(p, levelHolder.get())), "level class");

  ContentSet b;
  b.registerClass("prop", [](SymbolPtr s) { return made("other set", std::move(s)); });
  EXPECT_EQ(madeBy(b.instantiate(p, nullptr)), "other set");
  EXPECT_EQ(madeBy(a.instantiate(p, nullptr)), "plain");

  // A set made where another stood (at the same address, as like as not) starts afresh: what
  // the placement kept from the first must not be taken for the second's.
  {
    auto gone = std::make_unique<ContentSet>();
    gone->registerClass("prop", [](SymbolPtr s) { return made("gone set", std::move(s)); });
    EXPECT_EQ(madeBy(gone->instantiate(p, nullptr)), "gone set");
  }
  {
    auto next = std::make_unique<ContentSet>();
    symbol(*next, "prop", 1);
    EXPECT_EQ(madeBy(next->instantiate(p, nullptr)), "plain");
  }
  EXPECT_EQ(ContentSet().instantiate(p, nullptr), nullptr) << "nothing of that name in an empty set";
}

namespace {

// A clip class with a script of its own for frames 1 and 2; frame 2's jumps to 3 when asked.
struct Scripted : Clip {
  std::vector<std::string>* log;
  bool jumpOnTwo = false;
  Scripted(SymbolPtr s, std::vector<std::string>* l) : Clip(std::move(s)), log(l) {}
  void classScript(int frame) override {
    log->push_back("class " + std::to_string(frame));
    if (frame == 2 && jumpOnTwo) gotoAndStop(3);
  }
};

}  // namespace

TEST(FrameChangeState, ClassScriptRunsFirstAndAJumpEndsTheFrame) {
  StagedRuntime s;
  std::vector<std::string> log;
  auto clip = std::make_shared<Scripted>(symbol(s.rt.content(), "scripted", 3), &log);
  clip->stop();
  for (int f = 1; f <= 3; ++f)
    clip->addFrameScript(f, [&, f] { log.push_back("added " + std::to_string(f)); });
  s.root->addChild(clip);
  clip->gotoAndStop(2);
  EXPECT_EQ(log, (std::vector<std::string>{"class 1", "added 1", "class 2", "added 2"}));

  log.clear();
  clip->gotoAndStop(1);
  clip->jumpOnTwo = true;
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"class 1", "added 1", "class 2", "class 3", "added 3"}))
      << "frame 2's added script does not run once its class script has left the frame";
}

TEST(FrameChangeState, ChildJumpingItsParentAwaySkipsTheParentsScriptsOfTheLeftFrame) {
  StagedRuntime s;
  std::vector<std::string> log;
  symbol(s.rt.content(), "kid", 1);
  std::shared_ptr<Scripted> parent;
  s.rt.content().registerClass("kid", [&](SymbolPtr sym) {
    auto c = std::make_shared<Clip>(std::move(sym));
    c->addFrameScript(1, [&] { parent->gotoAndStop(3); });  // sends its parent on at once
    return c;
  });
  parent =
      std::make_shared<Scripted>(symbol(s.rt.content(), "parent", 3, {instance("k", "kid", 2, 2)}), &log);
  parent->stop();
  parent->addFrameScript(2, [&] { log.push_back("added 2"); });
  s.root->addChild(parent);
  log.clear();
  parent->gotoAndStop(2);
  EXPECT_EQ(parent->currentFrame(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"class 3"}));
}

namespace {

struct TwoHandlers : Clip {
  int a = 0, b = 0;
  void onA(Event&) { ++a; }
  void onB(Event&) { ++b; }
};

}  // namespace

TEST(FrameChangeState, MemberListenersAreKeyedByOwnerAndMethod) {
  StagedRuntime s;
  auto owner = std::make_shared<TwoHandlers>(), other = std::make_shared<TwoHandlers>();
  auto button = solidClip("btn");
  s.root->addChild(button);
  button->on(EventType::MouseDown, owner.get(), &TwoHandlers::onA);
  button->on(EventType::MouseDown, owner.get(), &TwoHandlers::onA);
  button->on(EventType::MouseDown, owner.get(), &TwoHandlers::onB);
  button->on(EventType::MouseDown, other.get(), &TwoHandlers::onA);
  button->on(EventType::Click, owner.get(), &TwoHandlers::onA);
  // An explicit key of the same owner and no tag is another listener.
  button->addListener(EventType::MouseDown, {owner.get(), ""}, [](Event&) {});
  EXPECT_EQ(button->listenerCount(EventType::MouseDown), 4u);
  EXPECT_TRUE(button->hasListener(EventType::MouseDown, memberKey(owner.get(), &TwoHandlers::onB)));
  button->off(EventType::MouseDown, owner.get(), &TwoHandlers::onB);
  EXPECT_FALSE(button->hasListener(EventType::MouseDown, memberKey(owner.get(), &TwoHandlers::onB)));
  EXPECT_TRUE(button->hasListener(EventType::MouseDown, memberKey(owner.get(), &TwoHandlers::onA)));
  s.tap({50, 50});
  EXPECT_EQ(owner->a, 2) << "press and click";
  EXPECT_EQ(owner->b, 0);
  EXPECT_EQ(other->a, 1);

  // A handler whose owner has gone does nothing.
  other.reset();
  s.tap({50, 50});
  EXPECT_EQ(owner->a, 4);
}

TEST(FrameChangeState, ListenerAddedDuringDispatchWaitsForTheNextEvent) {
  StagedRuntime s;
  auto button = solidClip("btn");
  s.root->addChild(button);
  int late = 0;
  button->addListener(EventType::MouseDown, {nullptr, "adds"}, [&](Event& e) {
    e.currentTarget->addListener(EventType::MouseDown, {nullptr, "late"}, [&](Event&) { ++late; });
  });
  s.tap({50, 50});
  EXPECT_EQ(late, 0);
  s.tap({50, 50});
  EXPECT_EQ(late, 1);
}

namespace {

std::vector<std::string> names(const DisplayObject& o) {
  std::vector<std::string> out;
  for (auto& c : o.children()) out.push_back(c->name());
  return out;
}

}  // namespace

TEST(FrameChangeState, NewChildrenGoJustAboveTheNearestLowerPlacementPresent) {
  StagedRuntime s;
  symbol(s.rt.content(), "leaf", 1);
  auto clip = std::make_shared<Clip>(symbol(s.rt.content(), "four", 3,
                                            {instance("a", "leaf", 1, 3), instance("b", "leaf", 2, 2),
                                             instance("c", "leaf", 1, 3), instance("d", "leaf", 2, 3)}));
  clip->stop();
  s.root->addChild(clip);
  EXPECT_EQ(names(*clip), (std::vector<std::string>{"a", "c"}));
  clip->addChildAt(clip->child("c"), 0);  // code reorders
  clip->gotoAndStop(2);
  EXPECT_EQ(names(*clip), (std::vector<std::string>{"c", "d", "a", "b"}));

  // Taken away by code: the span stays but the instance does not; the next frame that holds it
  // makes a fresh one, still placed by depth.
  auto a = clip->child("a");
  clip->removeChild(a);
  clip->gotoAndStop(3);
  EXPECT_EQ(names(*clip), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_NE(clip->child("a"), a);
}

TEST(FrameChangeState, JumpWhileSettlingKeepsTheDepthOfEveryPlacedInstance) {
  // "jumper" (frame 2) sends its parent to frame 3 as it enters its frame 1, while the parent
  // is still creating frame 2's children: frame 3's children are made inside that jump, then the
  // rest of frame 2's, each just above the nearest lower placement present.
  StagedRuntime s;
  symbol(s.rt.content(), "leaf", 1);
  symbol(s.rt.content(), "jumper", 1);
  s.rt.content().registerClass("jumper", [](SymbolPtr sym) {
    auto c = std::make_shared<Clip>(std::move(sym));
    Clip* raw = c.get();
    c->addFrameScript(1, [raw] {
      if (Clip* parent = asClip(raw->parent())) parent->gotoAndStop(3);
    });
    return c;
  });
  auto clip = std::make_shared<Clip>(
      symbol(s.rt.content(), "jumping", 3,
             {instance("low", "leaf", 1, 1), instance("jumper", "jumper", 2, 2),
              instance("mid", "leaf", 2, 3), instance("top", "leaf", 3, 3), instance("late", "leaf", 2, 2)}));
  clip->stop();
  s.root->addChild(clip);
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(names(*clip), (std::vector<std::string>{"mid", "mid", "top", "late"}));
  // Later frame changes still place by depth among what is present.
  clip->gotoAndStop(1);
  clip->gotoAndStop(3);
  EXPECT_EQ(names(*clip), (std::vector<std::string>{"mid", "top", "mid", "late"}));
}

TEST(FrameChangeState, ChildrenMovedWhileAFrameIsSettledStillGetTheirDepth) {
  // Each "mover" placed on frame 2 moves a sibling as it enters its own frame 1, while the
  // parent is still making frame 2's children: the next child's depth must be found among the
  // children as they are then, not where the last one was put.
  struct Case {
    const char* what;
    std::function<void(Clip& parent)> move;
    std::vector<std::string> expected;
  } cases[] = {
      {"brings the bottom one to the top",
       [](Clip& p) { p.addChild(p.children().front()); },
       {"m1", "m2", "c", "base", "b"}},
      {"sends the top one to the bottom",
       [](Clip& p) { p.addChildAt(p.children().back(), 0); },
       {"b", "m1", "m2", "c", "base"}},
      {"adds one of its own below everything",
       [](Clip& p) {
         auto extra = std::make_shared<Clip>();
         extra->setName("extra");
         p.addChildAt(extra, 0);
       },
       {"extra", "extra", "base", "b", "m1", "m2", "c"}},
      {"takes the bottom one away", [](Clip& p) { p.removeChild(p.children().front()); }, {"m1", "m2", "c"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    StagedRuntime s;
    symbol(s.rt.content(), "leaf", 1);
    symbol(s.rt.content(), "mover", 1);
    s.rt.content().registerClass("mover", [&](SymbolPtr sym) {
      auto m = std::make_shared<Clip>(std::move(sym));
      Clip* raw = m.get();
      m->addFrameScript(1, [raw, &c] {
        if (Clip* parent = asClip(raw->parent())) c.move(*parent);
      });
      return m;
    });
    auto clip = std::make_shared<Clip>(
        symbol(s.rt.content(), "moving", 2,
               {instance("base", "leaf", 1, 2), instance("b", "leaf", 2, 2), instance("m1", "mover", 2, 2),
                instance("m2", "mover", 2, 2), instance("c", "leaf", 2, 2)}));
    clip->stop();
    s.root->addChild(clip);
    clip->gotoAndStop(2);
    EXPECT_EQ(names(*clip), c.expected);
  }
}

TEST(FrameChangeState, LookupByNameFollowsRenamesAndOrder) {
  StagedRuntime s;
  auto parent = std::make_shared<Clip>();
  s.root->addChild(parent);
  auto add = [&](const std::string& name) {
    auto c = std::make_shared<Clip>();
    c->setName(name);
    parent->addChild(c);
    return c;
  };
  auto a = add("hit1a"), b = add("hitXa"), c = add("hit12"), twin = add("hit12");
  struct Case {
    const char* name;
    DisplayObject::Ptr expected;
  } cases[] = {
      {"hit1a", a},       {"hitXa", b},      {"hit12", c},  // the first of two of one name
      {"hit1b", nullptr}, {"hit1", nullptr}, {"", nullptr},
  };
  for (auto& k : cases) EXPECT_EQ(parent->child(k.name), k.expected) << k.name;

  b->setName("door");
  EXPECT_EQ(parent->child("hitXa"), nullptr) << "renamed";
  EXPECT_EQ(parent->child("door"), b);
  parent->removeChild(c);
  EXPECT_EQ(parent->child("hit12"), twin) << "the other of that name, once the first has gone";
  parent->addChildAt(c, 0);
  EXPECT_EQ(parent->child("hit12"), c) << "re-added below it";
  EXPECT_EQ(s.root->find("missing.hit12"), nullptr);
}
