/*
 * Checks the display tree without drawing: how setters normalise values, how children are found,
 * moved and released, and what being on the stage means. Objects are shared pointers held by their
 * parent and by whoever else keeps one, so several tests hold their own copy in order to look at
 * an object after it has left the tree. The tests that need a stage use StagedRuntime and hang
 * their clips under its root, while the others work on loose clips. Where many inputs obey one
 * rule they are listed in a table and run through the same checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;

TEST(DisplayTree, PropertyRules) {
  struct Case {
    const char* what;
    double set, expected;
    // Chooses the setter: rotation if true, alpha if false.
    bool rotation;
  } cases[] = {
      {"rotation 320 reads -40", 320, -40, true}, {"rotation -200 reads 160", -200, 160, true},
      {"rotation 540 reads 180", 540, 180, true}, {"rotation 90 stays", 90, 90, true},
      {"alpha above 1 clamps", 1.7, 1, false},    {"alpha below 0 clamps", -0.2, 0, false},
      {"alpha 0.4 stays", 0.4, 0.4, false},
  };
  for (auto& c : cases) {
    Clip clip;
    if (c.rotation) {
      clip.setRotation(c.set);
      // Rotations are brought into the half turn either side of zero by whole turns: 320 - 360 =
      // -40, -200 + 360 = 160 and 540 - 360 = 180, which stays positive. The arithmetic may round,
      // hence the tolerance.
      EXPECT_NEAR(clip.rotation(), c.expected, 1e-9) << c.what;
    } else {
      clip.setAlpha(c.set);
      EXPECT_DOUBLE_EQ(clip.alpha(), c.expected) << c.what;
    }
  }
}

TEST(DisplayTree, WidthComesFromContentAndSettingItScales) {
  auto c = solidClip("c", 0, 0, 50);
  EXPECT_DOUBLE_EQ(c->width(), 50);
  // The content stays 50 wide and only the scale moves: 100 / 50 = 2.
  c->setWidth(100);
  EXPECT_DOUBLE_EQ(c->scaleX(), 2);
  EXPECT_DOUBLE_EQ(c->width(), 100);
}

TEST(DisplayTree, StageAndRootOnlyWhileAttached) {
  StagedRuntime s;
  auto child = solidClip("a");
  EXPECT_EQ(child->stage(), nullptr);
  s.root->addChild(child);
  EXPECT_EQ(child->stage(), &s.rt.stage());
  EXPECT_EQ(child->root(), s.root.get());
  child->removeFromParent();
  // The local pointer keeps the child alive after removal, so its links can be seen to be cleared.
  EXPECT_EQ(child->stage(), nullptr);
  EXPECT_EQ(child->root(), nullptr);
  EXPECT_EQ(child->runtime(), nullptr);
}

TEST(DisplayTree, LookupByNameAndPathReturnsNullOnMissingLink) {
  auto top = solidClip("top");
  auto mid = solidClip("cupboard1");
  auto leaf = solidClip("tabcup");
  top->addChild(mid);
  mid->addChild(leaf);
  EXPECT_EQ(top->find("cupboard1.tabcup"), leaf);
  EXPECT_EQ(top->child("cupboard1"), mid);
  // reach() and childAt() follow the same names as find() and child() but give plain pointers,
  // which do not keep the object alive.
  EXPECT_EQ(top->reach("cupboard1.tabcup"), leaf.get());
  EXPECT_EQ(top->childAt("cupboard1"), mid.get());
  // Each step looks only at direct children, so "tabcup" is not found from the top. An empty step,
  // from a leading, trailing or doubled dot, matches nothing and is not skipped.
  for (const char* missing : {"cupboard2.tabcup", "cupboard1.nothing", "tabcup", "", "cupboard1.",
                              ".cupboard1", "cupboard1..tabcup", "cupboard1.tabcup.", "cupboard1.tabcup.x"}) {
    EXPECT_EQ(top->find(missing), nullptr) << missing;
    EXPECT_EQ(top->reach(missing), nullptr) << missing;
  }
}

TEST(DisplayTree, ALookSetAtOnceFollowsEachSettersRule) {
  double nan = std::nan(""), inf = INFINITY;
  Look plain;
  // The looks list x, y, scaleX, scaleY, rotation, alpha and visible, in that order.
  struct Case {
    const char* what;
    Look look;
  } cases[] = {
      {"as made", plain},
      {"moved and scaled", {3, -4, 2, 0.5, 0, 1, true}},
      {"turned past a half turn", {0, 0, 1, 1, 540, 1, true}},
      {"turned to -180", {0, 0, 1, 1, -180, 1, true}},
      {"turned by -200", {0, 0, 1, 1, -200, 1, true}},
      {"an angle that is not finite is not taken", {0, 0, 1, 1, inf, 1, true}},
      {"nor is one that is not a number", {1, 0, 1, 1, nan, 1, true}},
      {"alpha clamps", {0, 0, 1, 1, 0, 1.7, true}},
      {"alpha that is not a number is not taken", {0, 0, 1, 1, 0, nan, false}},
      {"hidden, alpha 0", {0, 0, 1, 1, 0, 0, false}},
      {"a coordinate that is not a number", {nan, 0, 1, 1, 0, 1, true}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The second start, at 30 degrees and alpha 0.5, shows that a refused value leaves the old one
    // in place. From a new clip, keeping the old value and resetting to the default would look the
    // same.
    for (bool fromTurned : {false, true}) {
      Clip one, each;
      if (fromTurned) one.setRotation(30), each.setRotation(30), one.setAlpha(0.5), each.setAlpha(0.5);
      uint64_t before = one.version();
      one.setLook(c.look);
      each.setX(c.look.x), each.setY(c.look.y), each.setScaleX(c.look.scaleX), each.setScaleY(c.look.scaleY);
      each.setRotation(c.look.rotation), each.setAlpha(c.look.alpha), each.setVisible(c.look.visible);
      // NaN is not equal to itself, so two NaN coordinates need their own test. Only x is given
      // one and may keep it; rotation and alpha refuse theirs.
      auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
      EXPECT_TRUE(same(one.x(), each.x()));
      EXPECT_EQ(one.y(), each.y());
      EXPECT_EQ(one.scaleX(), each.scaleX());
      EXPECT_EQ(one.scaleY(), each.scaleY());
      EXPECT_EQ(one.rotation(), each.rotation());
      EXPECT_EQ(one.alpha(), each.alpha());
      EXPECT_EQ(one.visible(), each.visible());
      // A new clip has version 1 and each setter that changes something adds one, so the turned
      // start stands at 3. Setting an equal value adds nothing: the "as made" look changes the
      // turned clip but not the new one. setLook() need not add as many, only differ when the
      // setters do.
      bool changed = each.version() != 1 + (fromTurned ? 2 : 0);
      EXPECT_EQ(one.version() != before, changed) << "marked changed exactly when something changed";
    }
  }
}

TEST(DisplayTree, AChildGivenAsAnEntryOfAChildListIsTheOneMoved) {
  // The entry handed in is changed by the move itself: the child it named must be the one moved.
  struct Case {
    const char* what;
    void (*change)(Clip& from, Clip& to);
    std::vector<std::string> from, to;
  } cases[] = {
      {"the first moved to the top",
       [](Clip& f, Clip&) { f.addChild(f.children()[0]); },
       {"b", "c", "a"},
       {}},
      {"the top moved to the bottom",
       [](Clip& f, Clip&) { f.addChildAt(f.children().back(), 0); },
       {"c", "a", "b"},
       {}},
      {"the middle one removed", [](Clip& f, Clip&) { f.removeChild(f.children()[1]); }, {"a", "c"}, {}},
      {"the top one removed", [](Clip& f, Clip&) { f.removeChild(f.children().back()); }, {"a", "b"}, {}},
      {"the first moved to another parent",
       [](Clip& f, Clip& t) { t.addChild(f.children()[0]); },
       {"b", "c"},
       {"a"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    StagedRuntime s;
    auto from = std::make_shared<Clip>(), to = std::make_shared<Clip>();
    s.root->addChild(from), s.root->addChild(to);
    // Keeps removed children alive for the checks at the end.
    std::vector<DisplayObject::Ptr> made;
    for (const char* n : {"a", "b", "c"}) {
      made.push_back(solidClip(n));
      from->addChild(made.back());
    }
    // For the first case the argument refers to slot 0 of the list being changed. Once "a" is
    // taken out, that slot holds "b", so reading the argument again would move the wrong child.
    c.change(*from, *to);
    auto names = [](const Clip& o) {
      std::vector<std::string> out;
      for (auto& k : o.children()) out.push_back(k->name());
      return out;
    };
    EXPECT_EQ(names(*from), c.from);
    EXPECT_EQ(names(*to), c.to);
    for (auto& m : made) {
      const DisplayObject* p = m->parent();
      bool listed = p && p->childIndex(m.get()) >= 0;
      EXPECT_EQ(listed, p != nullptr) << m->name() << ": its parent is the one that lists it";
      // Both parents are on the stage, so a child is on it exactly when it has a parent.
      EXPECT_EQ(m->onStage(), p != nullptr) << m->name();
    }
  }
}

TEST(DisplayTree, NamedDataFields) {
  Clip c;
  EXPECT_FALSE(c.field("free").has_value());
  c.setField("free", 1.0);
  c.setField("objId", 7.0);
  c.setField("tag", std::string("x"));
  EXPECT_EQ(c.number("free"), 1);
  EXPECT_EQ(c.number("objId"), 7);
  EXPECT_EQ(std::get<std::string>(*c.field("tag")), "x");
  // number() gives 0 for a missing field, the same as for a stored 0; only field() can tell them
  // apart.
  EXPECT_EQ(c.number("absent"), 0);
}

TEST(DisplayTree, DetachedObjectStaysAliveWhileHeld) {
  StagedRuntime s;
  auto child = solidClip("a");
  s.root->addChild(child);
  std::weak_ptr<Clip> weak = child;
  // The callback holds its own shared pointer, which is the only owner left once the child is
  // removed and the local pointer is reset.
  s.rt.scheduler().delay(100, [child] { child->setX(42); });
  child->removeFromParent();
  child.reset();
  ASSERT_FALSE(weak.expired());
  s.rt.advanceTo(200);
  // The callback was due at 100 and has run, so the scheduler must have dropped it, and the clip
  // with it.
  EXPECT_TRUE(weak.expired());
}

TEST(DisplayTree, ScaleZeroHasNoArea) {
  StagedRuntime s;
  auto c = solidClip("c", 10, 10);
  s.root->addChild(c);
  EXPECT_EQ(s.rt.stage().targetAt({50, 50}), c);
  c->setScaleX(0);
  // Only says that the clip is not hit; whether something behind it is hit is left open.
  EXPECT_NE(s.rt.stage().targetAt({50, 50}), c);
}
