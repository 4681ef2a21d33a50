#pragma once
// The part every level fixture shares: a runtime, a registry and vocabulary to load libraries
// with, and one level scene shown under a fake shell root, plus real taps through hit testing.
// The rule that is easy to break: call show() last in SetUp, since its assertion only stops
// the helper, and the test body is skipped only because the fatal failure is left standing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "fake_shell.h"
#include "framework/framework_registry.h"
#include "framework/level_scene.h"
#include "platform/clip.h"
#include "platform/runtime.h"

namespace velmora::test {

class LevelHarness : public ::testing::Test {
 public:
  // Creates `symbol` from the loaded content, shows it under a fresh shell (in place of the
  // shell of an earlier show) and lets it start.
  void show(const std::string& symbol) {
    if (shell) shell->removeFromParent();
    shell = std::make_shared<FakeShell>();
    rt.setDisplayRoot(shell);
    level = std::dynamic_pointer_cast<LevelScene>(rt.content().create(symbol));
    ASSERT_TRUE(level);
    shell->level = level;
    shell->addChildAt(level, 0);
    rt.advanceBy(0);  // startGame
  }

  LevelScene& lv() { return *level; }
  DisplayObject::Ptr at(std::string_view path) { return level->find(path); }
  void go(std::string_view label) { level->jump(label); }
  void wait(int ms) { rt.advanceBy(ms); }
  static Point centre(const DisplayObject& o) {
    Rect b = o.stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  // A press and release at `p` in one frame.
  void pressAt(Point p) {
    rt.queueInput({InputEvent::Kind::Press, p});
    rt.queueInput({InputEvent::Kind::Release, p});
    rt.advanceFrames(1);
  }
  // A real press and release at the centre of the object, through hit testing.
  void tap(std::string_view path) {
    auto o = at(path);
    ASSERT_TRUE(o) << "no " << path << " on " << level->currentLabel();
    ASSERT_TRUE(o->visible()) << path << " is hidden on " << level->currentLabel();
    pressAt(centre(*o));
  }
  void select(int item) { tap("inventory.obj" + std::to_string(item)); }
  // Item n in the bar, as taking its pickup leaves it.
  void give(int n) {
    level->setFlag("n" + std::to_string(n), true);
    level->addstorage(*level->icon(n), n);
  }
  int frameOf(std::string_view path) {
    auto c = std::dynamic_pointer_cast<Clip>(level->find(path));
    return c ? c->currentFrame() : 0;
  }
  bool flag(std::string_view f) { return level->flag(f); }

  FrameworkRegistry registry;
  BehaviourVocabulary vocabulary;
  Runtime rt;
  std::shared_ptr<FakeShell> shell;
  std::shared_ptr<LevelScene> level;
};

}  // namespace velmora::test
