// A level package's scene: the words it may use, and that finishing scores its own level only.
#include "shell/package_scene.h"

#include <gtest/gtest.h>

#include "platform/content_loader.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "fake_shell.h"

namespace velmora {
namespace {

// Builds a level scene from package text, hangs it under a fake shell and drives it through a real
// runtime. A tap on the door moves the scene's own timeline to the exit frame, and a tap on the
// gate there finishes the level. What finishing did is read from the shell's list of calls. The
// last test stays at the loading step, where a word outside the package vocabulary must throw.
const char* kPackage = R"({"library": "pkg", "symbols": {"level14": {
  "frames": 2, "labels": {"hall": 1, "exit": 2},
  "children": [
    {"name": "door", "button": "rect", "w": 100, "h": 100, "caption": "door", "frames": 1},
    {"name": "gate", "button": "rect", "x": 200, "w": 100, "h": 100, "caption": "way out", "frames": 2}],
  "actions": {"hall": ["stop", {"do": "wireGoto", "target": "door", "frame": "exit"}],
              "exit": [{"do": "wireFinish", "target": "gate"}]}}}})";

struct PackageFixture {
  Runtime rt;
  ContentSet content;
  std::shared_ptr<test::FakeShell> shell = std::make_shared<test::FakeShell>();
  std::shared_ptr<PackageScene> scene;
  PackageFixture() {
    loadLibraryText(content, kPackage, "package 14", packageVocabulary());
    rt.setDisplayRoot(shell);
    scene = std::make_shared<PackageScene>(content.symbol("level14"), 14);
    shell->addChild(scene);
  }
  // Queued input is handled when a frame advances, so one frame delivers both press and release.
  // The point (50, 50) falls on the door, which spans x 0 to 100, and (250, 50) on the gate, which
  // spans 200 to 300.
  void tap(Point p) {
    rt.queueInput({InputEvent::Kind::Press, p});
    rt.queueInput({InputEvent::Kind::Release, p});
    rt.advanceFrames(1);
  }
};

TEST(PackageScene, TapsMoveItsOwnTimelineAndFinishScoresItsLevel) {
  PackageFixture f;
  EXPECT_EQ(f.scene->currentLabel(), "hall");
  f.tap({50, 50});
  EXPECT_EQ(f.scene->currentLabel(), "exit");
  f.tap({250, 50});
  f.tap({250, 50});  // a second press finishes nothing more
  EXPECT_EQ(f.shell->calls, (std::vector<std::string>{"scoreFunc14", "incFunc"}));
  f.rt.advanceBy(PackageScene::kPageDelayMs);
  EXPECT_EQ(f.shell->calls.back(), "gotoPage escapepage");
}

TEST(PackageScene, DetachedSceneFinishesNothing) {
  PackageFixture f;
  // The gate belongs to frame 2, so the scene must reach the exit label before there is a gate to
  // press.
  f.tap({50, 50});
  auto gate = f.scene->child("gate");
  f.scene->removeFromParent();
  // A queued tap finds its target through the display tree, which the scene has just left, so the
  // event is dispatched on the gate directly.
  Event e{EventType::MouseDown, gate};
  gate->dispatchHere(e);
  f.rt.advanceBy(1000);
  EXPECT_TRUE(f.shell->calls.empty());
}

TEST(PackageScene, OnlyPackageWordsLoad) {
  struct Case {
    const char* what;
    const char* actions;
  } cases[] = {
      {"a level framework word", R"({"1": [{"do": "setFlag", "flag": "n1"}]})"},
      {"a path out of the scene", R"({"1": [{"do": "wireFinish", "target": "root.options"}]})"},
      {"a frame the scene lacks", R"({"1": [{"do": "goto", "frame": 9}]})"},
      {"a key of no word", R"({"1": [{"do": "finish", "level": 3}]})"},
  };
  for (auto& c : cases) {
    std::string text = std::string(R"({"library": "pkg", "symbols": {"level14": {"frames": 2, "actions": )") +
                       c.actions + "}}}";
    // A fresh set for each case keeps a failed load from affecting the next one.
    ContentSet content;
    EXPECT_THROW(loadLibraryText(content, text, "package 14", packageVocabulary()), ContentError) << c.what;
  }
}

}  // namespace
}  // namespace velmora
