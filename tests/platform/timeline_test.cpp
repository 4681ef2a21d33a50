/*
 * Checks how a Clip follows its symbol's timeline: which children exist on a frame, which objects
 * survive a jump, and when frame scripts run. Most tests stage a clip under StagedRuntime's root,
 * move it with gotoAndStop() or by advancing the runtime, and then look at its children or at a
 * list the scripts filled. A clip enters frame 1 only when it is staged, so scripts meant for that
 * moment are added first. Later tests use art that changes on every frame and compare playing
 * through it with jumping.
 */
#include <gtest/gtest.h>

#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// A three-frame symbol: "keep" spans 1..3, "first" only frame 1, "late" frames 2..3,
// "third" only frame 3.
struct ThreeFrames {
  StagedRuntime s;
  std::shared_ptr<Clip> clip;
  ThreeFrames() {
    symbol(s.rt.content(), "inner", 2);
    auto sym = symbol(s.rt.content(), "three", 3,
                      {instance("keep", "inner", 1, 3), instance("first", "inner", 1, 1),
                       instance("late", "inner", 2, 3), instance("third", "inner", 3, 3)},
                      {{"one", 1}, {"two", 2}, {"three", 3}});
    clip = std::make_shared<Clip>(sym);
    // Stopped so that only the test's own jumps, or an explicit play(), move it.
    clip->stop();
  }
};

}  // namespace

TEST(Timeline, CodeCreatedClipEntersFrameOneWhenStaged) {
  ThreeFrames t;
  int runs = 0;
  t.clip->addFrameScript(1, [&] {
    ++runs;
    EXPECT_TRUE(t.clip->onStage());
  });
  // 0 means that no frame has been entered yet.
  EXPECT_EQ(t.clip->currentFrame(), 0);
  t.s.root->addChild(t.clip);
  EXPECT_EQ(t.clip->currentFrame(), 1);
  EXPECT_EQ(runs, 1);
}

TEST(Timeline, SpansCreateKeepAndDetach) {
  ThreeFrames t;
  t.s.root->addChild(t.clip);
  auto keep = t.clip->child("keep");
  auto first = t.clip->child("first");
  ASSERT_TRUE(keep && first);
  EXPECT_EQ(t.clip->child("late"), nullptr);
  // Moved away from where the timeline placed it, so a recreated or re-placed child would be
  // noticed.
  keep->setX(77);  // state that must survive

  t.clip->gotoAndStop(2);
  EXPECT_EQ(t.clip->child("keep"), keep);
  EXPECT_DOUBLE_EQ(keep->x(), 77);
  EXPECT_EQ(t.clip->child("first"), nullptr);
  EXPECT_FALSE(first->onStage());
  auto late = t.clip->child("late");
  ASSERT_TRUE(late);

  t.clip->gotoAndStop("three");
  EXPECT_EQ(t.clip->child("late"), late);
  EXPECT_NE(t.clip->child("third"), nullptr);

  t.clip->gotoAndStop(1);
  auto firstAgain = t.clip->child("first");
  ASSERT_TRUE(firstAgain);
  // `first` is still held here, so the new object cannot share its address and the comparison is
  // reliable.
  EXPECT_NE(firstAgain, first) << "a span entered again is created fresh";
  EXPECT_EQ(t.clip->child("late"), nullptr);
  // Depth follows the placement order.
  EXPECT_LT(t.clip->childIndex(keep.get()), t.clip->childIndex(firstAgain.get()));
}

TEST(Timeline, NewChildrenEnterFrameOneBeforeParentScript) {
  ThreeFrames t;
  std::vector<std::string> order;
  // The factory stands in for a symbol: a placement that names "marker" gets the clip it returns,
  // with its script in place before it is staged.
  t.s.rt.content().registerClass("marker", [&](SymbolPtr) {
    auto c = std::make_shared<Clip>();
    c->addFrameScript(1, [&order] { order.push_back("child frame 1"); });
    return c;
  });
  auto sym = symbol(t.s.rt.content(), "parent", 2, {instance("m", "marker", 2, 2)});
  auto parent = std::make_shared<Clip>(sym);
  parent->addFrameScript(2, [&] {
    order.push_back("parent frame 2");
    EXPECT_NE(parent->child("m"), nullptr);
  });
  // Enters frame 1, where the marker's span of 2..2 has not begun, so the list is still empty
  // before the jump.
  t.s.root->addChild(parent);
  parent->gotoAndStop(2);
  EXPECT_EQ(order, (std::vector<std::string>{"child frame 1", "parent frame 2"}));
}

TEST(Timeline, ScriptsRunOnEveryShowingAndMayJumpAgain) {
  ThreeFrames t;
  std::vector<int> seen;
  for (int f = 1; f <= 3; ++f) t.clip->addFrameScript(f, [&, f] { seen.push_back(f); });
  // Added beside the recording script on frame 2, not in place of it: both run. Staging records 1,
  // the jump records 2, and this script's own jump records 3.
  t.clip->addFrameScript(2, [&] { t.clip->gotoAndStop(3); });  // a script that jumps its own clip
  t.s.root->addChild(t.clip);
  t.clip->gotoAndStop(2);
  EXPECT_EQ(t.clip->currentFrame(), 3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  t.clip->gotoAndStop(3);  // the frame already shown: nothing runs
  EXPECT_EQ(seen.size(), 3u);
  t.clip->gotoAndStop("one");
  EXPECT_EQ(seen.back(), 1);
}

TEST(Timeline, PlayingClipAdvancesPerFrameAndWraps) {
  ThreeFrames t;
  t.s.root->addChild(t.clip);
  t.clip->play();
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    t.s.rt.advanceFrames(1);
    frames.push_back(t.clip->currentFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));
  t.clip->removeFromParent();
  t.s.rt.advanceFrames(3);
  EXPECT_EQ(t.clip->currentFrame(), 2) << "off the stage a clip does not play";
}

TEST(Timeline, ThirtyFramesPerSecond) {
  StagedRuntime s;
  s.rt.advanceTo(1000);
  // advanceTo() takes a point in time in milliseconds, not a length, so the second call adds 30
  // frames and not 60.
  EXPECT_EQ(s.rt.frameCount(), 30u);
  s.rt.advanceTo(2000);
  EXPECT_EQ(s.rt.frameCount(), 60u);
}

TEST(Timeline, LabelsAndCurrentLabel) {
  ThreeFrames t;
  t.s.root->addChild(t.clip);
  t.clip->gotoAndStop("two");
  EXPECT_EQ(t.clip->currentFrame(), 2);
  EXPECT_EQ(t.clip->currentLabel(), "two");
  t.clip->gotoAndStop("no such label");
  // An unknown label leaves the clip on the frame it was showing.
  EXPECT_EQ(t.clip->currentFrame(), 2);
}

namespace {

// Frame-by-frame art, as an animation has it: a backdrop on every frame, one unnamed body per
// frame (each its own placement), a named box on frames 2 and 3 and a clip arriving on frame 3;
// frame 1 also has a shadow under the backdrop, which leaves as a body above it arrives.
std::shared_ptr<Symbol> frameByFrame(ContentSet& content) {
  // By frame the children are: 1 shadow, backdrop, body; 2 backdrop, body, label; 3 the same three
  // and "late"; 4 backdrop, body, top strip. Body f stands at x = 10f and is 40 + f wide, so on
  // frame 2 it is at 20 and 42 wide.
  symbol(content, "inner", 2);
  std::vector<Placement> kids{box("", 2, 2, 296, 78, 1, 1), box("", 0, 0, 300, 80, 1, 4)};
  for (int f = 1; f <= 4; ++f) kids.push_back(box("", 10.0 * f, 25, 40 + f, 30, f, f));
  kids.push_back(box("label", 5, 5, 20, 20, 2, 3));
  kids.push_back(instance("late", "inner", 3, 3));
  kids.push_back(box("", 0, 70, 300, 10, 4, 4));  // on top of every other, on the last frame only
  return symbol(content, "frames", 4, std::move(kids));
}

// What a child shows: its kind, name, place, size and art.
std::string shown(const DisplayObject& o) {
  // Object addresses are left out on purpose, because the strings of two different clips are
  // compared.
  std::string s = std::to_string(static_cast<int>(o.kind())) + " " + o.name() + " " + std::to_string(o.x()) +
                  "," + std::to_string(o.y()) + " " + std::to_string(o.scaleX()) + " " +
                  std::to_string(o.alpha()) + (o.visible() ? "" : " hidden");
  if (o.kind() == DisplayObject::Kind::Shape) {
    const Art& a = static_cast<const Shape&>(o).art();
    s += " art " + std::to_string(a.w) + "x" + std::to_string(a.h);
  }
  return s;
}

// Also checks on the way that each child is linked to this clip and is on the stage.
std::vector<std::string> shownChildren(const Clip& c) {
  std::vector<std::string> out;
  for (const auto& k : c.children()) {
    EXPECT_EQ(k->parent(), &c);
    EXPECT_TRUE(k->onStage());
    out.push_back(shown(*k));
  }
  return out;
}

}  // namespace

TEST(Timeline, PlayedFrameByFrameArtShowsWhatAJumpStraightThereShows) {
  StagedRuntime s;
  auto sym = frameByFrame(s.rt.content());
  auto played = std::make_shared<Clip>(sym);
  s.root->addChild(played);
  for (int frame : {2, 3, 4, 1, 2, 4, 3, 1}) {
    // The next frame in playing order, with 4 wrapping to 1. From frame 1 the list plays 2, 3, 4,
    // 1, 2 and then jumps to 4, 3 and 1; gotoAndPlay() keeps the clip playing.
    if (frame == played->currentFrame() % 4 + 1) {
      s.rt.advanceFrames(1);  // playing on
    } else {
      played->gotoAndPlay(frame);
    }
    ASSERT_EQ(played->currentFrame(), frame);
    // A new clip each time, so it carries nothing over from frames shown earlier.
    auto jumped = std::make_shared<Clip>(sym);
    s.root->addChild(jumped);
    jumped->gotoAndStop(frame);
    EXPECT_EQ(shownChildren(*played), shownChildren(*jumped)) << "frame " << frame;
    s.root->removeChild(jumped);
  }
}

TEST(Timeline, ALeavingShapeThatIsHeldLeavesAndANewOneArrives) {
  StagedRuntime s;
  auto clip = std::make_shared<Clip>(frameByFrame(s.rt.content()));
  clip->stop();
  s.root->addChild(clip);
  ASSERT_EQ(clip->children().size(), 3u);
  DisplayObject::Ptr held = clip->children()[0];  // frame 1's shadow, kept by someone
  // A mark that would show up on frame 2 if the held object were used again for arriving art.
  held->setAlpha(0.5);
  clip->gotoAndStop(2);
  EXPECT_EQ(held->parent(), nullptr);
  EXPECT_FALSE(held->onStage());
  EXPECT_DOUBLE_EQ(held->alpha(), 0.5);
  ASSERT_EQ(clip->children().size(), 3u);  // the backdrop, frame 2's body, the label
  for (const auto& k : clip->children()) EXPECT_NE(k, held);
  // Index 1 is frame 2's body: its alpha is 1.0 and not the held shape's 0.5, and its x is 10 * 2.
  EXPECT_DOUBLE_EQ(clip->children()[1]->alpha(), 1.0);
  EXPECT_DOUBLE_EQ(clip->children()[1]->x(), 20);
}

TEST(Timeline, LeavingArtIsGoneBeforeAnArrivingClipRunsItsFirstFrame) {
  StagedRuntime s;
  size_t seen = 0;
  std::shared_ptr<Clip> parent;
  s.rt.content().registerClass("marker", [&](SymbolPtr) {
    auto c = std::make_shared<Clip>();
    // `parent` is captured by reference and assigned further down, before it is staged, so it is
    // set when this runs.
    c->addFrameScript(1, [&] { seen = parent->children().size(); });
    return c;
  });
  auto sym = symbol(s.rt.content(), "swap", 2,
                    {box("", 0, 0, 10, 10, 1, 1), box("", 20, 0, 10, 10, 1, 1), box("", 40, 0, 10, 10, 2, 2),
                     instance("m", "marker", 2, 2)});
  parent = std::make_shared<Clip>(sym);
  parent->stop();
  s.root->addChild(parent);
  parent->gotoAndStop(2);
  // Frame 1's two boxes would make it 4 if they were still there.
  EXPECT_EQ(seen, 2u) << "the arriving box and the marker itself, and neither box of frame 1";
  EXPECT_EQ(parent->children().size(), 2u);
}
