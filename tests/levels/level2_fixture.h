/*
 * Gives tests a running level 2 and short verbs for playing it. SetUp loads the library and
 * installs its classes before it shows the level; drag then feeds pointer input through the
 * runtime, while take and useOn go through the harness's taps.
 */
#pragma once
// Level 2 loaded from its shipped library with the framework and the puzzle families, shown
// under a fake shell root that records what the level asks of the shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_shell.h"
#include "framework/framework_registry.h"
#include "framework/level_scene.h"
#include "level_harness.h"
#include "platform/content_loader.h"
#include "platform/runtime.h"
#include "puzzles/register.h"

namespace velmora::test {

// The order matters: kinds feed the vocabulary, the vocabulary is needed to load, and the classes
// are installed from the loaded libraries.
inline std::vector<LoadedLibrary> loadLevel2(FrameworkRegistry& registry, BehaviourVocabulary& vocabulary,
                                             ContentSet& content) {
  addPuzzleKinds(registry);
  registry.registerVocabulary(vocabulary);
  auto libs = loadLibraries(content, {std::filesystem::path(VELMORA_ASSETS) / "level2.json"}, vocabulary);
  registry.installClasses(content, libs);
  return libs;
}

class Level2Test : public LevelHarness {
 public:
  void SetUp() override {
    loadLevel2(registry, vocabulary, rt.content());
    show("level2");
  }

  std::string view() { return level->currentLabel(); }
  // Each input gets a frame of its own, so press, moves and release are handled one after another.
  // With no moves, the release falls where the press did.
  void drag(std::string_view path, std::vector<Point> moves) {
    auto o = at(path);
    ASSERT_TRUE(o) << "no " << path;
    rt.queueInput({InputEvent::Kind::Press, centre(*o)});
    rt.advanceFrames(1);
    for (Point p : moves) {
      rt.queueInput({InputEvent::Kind::Move, p});
      rt.advanceFrames(1);
    }
    rt.queueInput({InputEvent::Kind::Release, moves.empty() ? centre(*o) : moves.back()});
    rt.advanceFrames(1);
  }
  void take(int item) { tap("object" + std::to_string(item)); }
  void useOn(int item, std::string_view target) {
    select(item);
    tap(target);
  }
  // The icon must be visible and the slot its refid names must hold the same item; a missing icon
  // counts as not held.
  bool holds(int item) {
    auto i = lv().icon(item);
    return i && i->visible() && lv().slot(static_cast<int>(i->number("refid")))->number("objId") == item;
  }
};

}  // namespace velmora::test
