// Placed objects and children lists live in blocks that the thread that freed them hands out
// again, so the object made at the next visit of a frame may stand where the last one stood.
// Each case makes an object where another was just dropped and checks that nothing of the
// dropped one comes back, then that blocks may cross threads and that large lists still work.
#include <gtest/gtest.h>

#include <thread>

#include "platform/node_pool.h"
#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;

namespace {

Placement ofKind(Placement::Kind kind, std::string name) {
  Placement p = box(std::move(name), 5, 6, 20, 10, 2, 2);
  p.kind = kind;
  p.text = "words";
  p.textW = 30, p.textH = 12;
  return p;
}

}  // namespace

TEST(NodePool, AnObjectMadeWhereADroppedOneStoodStartsAfresh) {
  struct Case {
    const char* what;
    Placement placement;
  };
  Placement prop = instance("p", "prop", 2, 2, 5, 6);
  prop.fields["free"] = Value(1.0);
  std::vector<Case> cases = {{"a symbol's clip", prop},
                             {"a shape", ofKind(Placement::Kind::Shape, "s")},
                             {"a text field", ofKind(Placement::Kind::Text, "t")},
                             {"a button", ofKind(Placement::Kind::Button, "b")}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    StagedRuntime s;
    symbol(s.rt.content(), "prop", 3, {box("art", 0, 0, 10, 10, 1, 3), box("late", 0, 0, 4, 4, 3, 3)});
    auto holder = std::make_shared<Clip>(symbol(s.rt.content(), "holder", 2, {c.placement}));
    holder->stop();
    s.root->addChild(holder);
    const std::string name = c.placement.name;
    size_t parts = 0;
    int heard = 0;
    for (int visit = 0; visit < 4; ++visit) {
      holder->gotoAndStop(2);
      auto o = holder->child(name);
      ASSERT_TRUE(o);
      EXPECT_EQ(o->x(), 5);
      EXPECT_EQ(o->y(), 6);
      EXPECT_EQ(o->alpha(), 1);
      EXPECT_TRUE(o->visible());
      EXPECT_EQ(o->parent(), holder.get());
      EXPECT_TRUE(o->onStage());
      EXPECT_EQ(o->listenerCount(EventType::MouseDown), 0u);
      EXPECT_EQ(o->number("free"), c.placement.fields.empty() ? 0.0 : 1.0);
      EXPECT_FALSE(o->field("mark"));
      if (visit == 0) parts = o->children().size();
      EXPECT_EQ(o->children().size(), parts) << "only the parts the placement makes";
      if (auto* clip = asClip(o.get())) {
        EXPECT_EQ(clip->currentFrame(), 1);
      }
      // Change everything that could be left behind, then drop the object.
      o->setX(99), o->setAlpha(0.5), o->setVisible(false), o->setName("renamed");
      o->setField("mark", Value(true));
      o->addListener(EventType::MouseDown, {nullptr, "kept"}, [&](Event&) { ++heard; });
      o->addChild(std::make_shared<Shape>());
      if (auto* clip = asClip(o.get())) clip->gotoAndStop(3);
      o.reset();
      holder->gotoAndStop(1);
      EXPECT_EQ(holder->child(name), nullptr);
      EXPECT_EQ(holder->child("renamed"), nullptr);
    }
    EXPECT_EQ(heard, 0);
  }
}

TEST(NodePool, BlocksMayBeFreedOnAnotherThreadAndTakenAgainThere) {
  std::vector<DisplayObject::Ptr> made;
  for (int i = 0; i < 200; ++i) made.push_back(makeNode<Shape>());
  std::thread other([&] {
    made.clear();  // freed here, into this thread's lists
    std::vector<DisplayObject::Ptr> again;
    for (int i = 0; i < 300; ++i) again.push_back(makeNode<Clip>());
    for (auto& o : again) o->setName("there");
  });
  other.join();
  // This thread's lists are untouched by the other's: it still makes and frees as before.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 200; ++i) made.push_back(makeNode<Shape>());
    made.clear();
  }
}

TEST(NodePool, ChildrenListsOfAnySizeKeepTheirOrder) {
  for (size_t count : {0u, 1u, 7u, 63u, 64u, 65u, 300u}) {
    SCOPED_TRACE(count);
    auto parent = std::make_shared<Clip>();
    for (size_t i = 0; i < count; ++i) {
      auto c = makeNode<Shape>();
      c->setName("c" + std::to_string(i));
      parent->addChildAt(c, i % 2 ? parent->children().size() : parent->children().size() / 2);
    }
    std::vector<std::string> seen;
    for (auto& c : parent->children()) seen.push_back(c->name());
    std::vector<std::string> expected;
    for (size_t i = 0; i < count; ++i) {
      std::string n = "c" + std::to_string(i);
      expected.insert(i % 2 ? expected.end() : expected.begin() + static_cast<long>(expected.size() / 2), n);
    }
    EXPECT_EQ(seen, expected);
  }
}
