#include <gtest/gtest.h>

#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;

TEST(DisplayTree, PropertyRules) {
  struct Case {
    const char* what;
    double set, expected;
    bool rotation;
  } cases[] = {
      {"rotation 320 reads -40", 320, -40, true},   {"rotation -200 reads 160", -200, 160, true},
      {"rotation 540 reads 180", 540, 180, true},   {"rotation 90 stays", 90, 90, true},
      {"alpha above 1 clamps", 1.7, 1, false},       {"alpha below 0 clamps", -0.2, 0, false},
      {"alpha 0.4 stays", 0.4, 0.4, false},
  };
  for (auto& c : cases) {
    Clip clip;
    if (c.rotation) {
      clip.setRotation(c.set);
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
  for (const char* missing : {"cupboard2.tabcup", "cupboard1.nothing", "tabcup", "", "cupboard1."}) {
    EXPECT_EQ(top->find(missing), nullptr) << missing;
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
  EXPECT_EQ(c.number("absent"), 0);
}

TEST(DisplayTree, DetachedObjectStaysAliveWhileHeld) {
  StagedRuntime s;
  auto child = solidClip("a");
  s.root->addChild(child);
  std::weak_ptr<Clip> weak = child;
  s.rt.scheduler().delay(100, [child] { child->setX(42); });
  child->removeFromParent();
  child.reset();
  ASSERT_FALSE(weak.expired());
  s.rt.advanceTo(200);
  EXPECT_TRUE(weak.expired());
}

TEST(DisplayTree, ScaleZeroHasNoArea) {
  StagedRuntime s;
  auto c = solidClip("c", 10, 10);
  s.root->addChild(c);
  EXPECT_EQ(s.rt.stage().targetAt({50, 50}), c);
  c->setScaleX(0);
  EXPECT_NE(s.rt.stage().targetAt({50, 50}), c);
}
