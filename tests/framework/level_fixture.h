#pragma once
// A runtime with a fake shell root and the framework's test level loaded and shown, plus a
// fake puzzle widget that solves on one tap of its button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fake_shell.h"
#include "framework/framework_registry.h"
#include "framework/level_scene.h"
#include "level_harness.h"
#include "platform/content_loader.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "puzzles/widget_host.h"

namespace velmora::test {

// One tap solves it; its row names the gate, the solved flags, the consume step and a jump.
class FakeLock : public PuzzleWidget {
 public:
  explicit FakeLock(SymbolPtr s) : PuzzleWidget(s) {
    row_.gate = s->params.value("gate", std::vector<std::string>{});
    row_.solved = s->params.value("solved", std::vector<std::string>{});
    row_.consume = s->params.value("consume", std::string());
    row_.moveOn.kind = MoveOn::Kind::Jump;
    row_.moveOn.target = s->params.value("jump", std::string());
  }
  void press(Event&) {
    if (!allSet(row_.gate)) return;
    solveAfter(300, [this] { runSolve(row_); });
  }

 protected:
  void created() override {
    if (auto b = child("btn")) wire(*b, &FakeLock::press);
  }

 private:
  SolveEffects row_;
};

inline std::filesystem::path frameworkData() {
  return std::filesystem::path(VELMORA_TEST_DATA) / "framework";
}

inline void registerFakes(FrameworkRegistry& r, int* hookCalls) {
  WidgetKind k;
  k.flags = [](const nlohmann::json& p) {
    auto out = p.value("gate", std::vector<std::string>{});
    for (auto& f : p.value("solved", std::vector<std::string>{})) out.push_back(f);
    return out;
  };
  k.create = [](SymbolPtr s) -> DisplayObject::Ptr { return std::make_shared<FakeLock>(s); };
  r.addWidgetKind("fakeLock", k);
  r.addHook(50, "ping", [hookCalls](LevelScene&, Clip&) { ++*hookCalls; });
}

class LevelTest : public LevelHarness {
 public:
  void SetUp() override {
    registerFakes(registry, &hookCalls);
    registry.registerVocabulary(vocabulary);
    auto libs = loadLibraries(rt.content(), {frameworkData() / "testlevel.json"}, vocabulary);
    registry.installClasses(rt.content(), libs);
    show("level50");
  }

  // The test level's library as JSON, for variants of it.
  static nlohmann::json testLevelDoc() {
    std::ifstream in(frameworkData() / "testlevel.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }
  // Instead of SetUp: loads `doc` as the library `file` and shows level50 as SetUp does.
  void showLibrary(const nlohmann::json& doc, std::string_view file) {
    registerFakes(registry, &hookCalls);
    registry.registerVocabulary(vocabulary);
    auto lib = loadLibraryText(rt.content(), doc.dump(), file, vocabulary);
    registry.installClasses(rt.content(), {lib});
    show("level50");
  }

  std::shared_ptr<Clip> clip(std::string_view path) {
    return std::dynamic_pointer_cast<Clip>(level->find(path));
  }
  bool flag(std::string_view f) {
    auto v = level->field(f);
    return v && toNumber(*v) != 0;
  }
  double num(std::string_view f) { return level->number(f); }

  // A real press and release at the centre of the object, through hit testing.
  void tap(std::string_view path) {
    auto o = at(path);
    ASSERT_TRUE(o) << "no " << path;
    tapObject(*o);
  }
  void tapObject(const DisplayObject& o) { pressAt(centre(o)); }
  void take(int item) { tap("object" + std::to_string(item)); }
  void takeAll(std::initializer_list<int> items) {
    for (int i : items) take(i);
  }
  int refid(int item) { return static_cast<int>(lv().icon(item)->number("refid")); }
  int slotItem(int k) { return static_cast<int>(lv().slot(k)->number("objId")); }
  // Items in slots 1.. up to the first empty one.
  std::vector<int> bar() {
    std::vector<int> out;
    for (int k = 1; k <= 30 && lv().slot(k)->number("free") != 0; ++k) out.push_back(slotItem(k));
    return out;
  }
  bool nextOn() { return at("next_inv")->alpha() == 1.0 && !at("next_hit")->visible(); }
  bool prevOn() { return at("prev_inv")->alpha() == 1.0 && !at("prev_hit")->visible(); }

  int hookCalls = 0;
};

}  // namespace velmora::test
