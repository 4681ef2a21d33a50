/*
 * Puts a small hand-made symbol, or the shipped level 1 library, on a runtime's stage so that a
 * test can click its parts and move its clock. Level1Stage owns the runtime and the root; start
 * builds a FakeLevel from a named symbol and hangs it under the root, which also returns it from
 * bgClip. Symbols and their classes have to be in the runtime's content before start runs, as it
 * looks the symbol up there. Consumed items and wired pickups then collect in the level for the
 * test to compare.
 */
#pragma once
// A stage with a display root that offers the shell's bgClip and a level 1 stand-in that records
// what level 1's clips ask of it, for the level 1 mechanism tests.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_registry.h"
#include "levels/level1/level1_host.h"
#include "levels/level1/register.h"
#include "platform/content_loader.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "shell/shell_services.h"

namespace velmora::test {

class FakeRoot : public Clip, public ShellServices {
 public:
  // Null until Level1Stage::start sets it, so bgClip returns null before that.
  DisplayObject::Ptr level;
  DisplayObject::Ptr bgClip() const override { return level; }
  void startClock(int) override {}
  void stopClock(int) override {}
  void scoreFunc(int) override {}
  void incFunc() override {}
  void interAdFun() override {}
  void gotoPage(std::string_view) override {}
};

class FakeLevel : public Clip, public Level1Host {
 public:
  using Clip::Clip;
  // Entries stay in call order with duplicates kept, so consuming an item twice shows as two
  // entries.
  std::vector<int> consumed;
  std::vector<std::string> wired;
  void consumeItem(int item) override { consumed.push_back(item); }
  void wirePickup(DisplayObject& p) override { wired.push_back(p.name()); }
  bool flagOn(const std::string& n) const { return level1::flag(this, n); }
};

// Without a symbol name the part is a 44 by 44 shape, otherwise a child of that symbol. The frames
// count from 1 and include both ends: from 2 to 2 is on frame 2 alone, and the defaults give frame
// 1 alone.
inline Placement part(std::string name, std::string symbolName = {}, int from = 1, int to = 1) {
  Placement p;
  p.name = std::move(name);
  p.from = from, p.to = to;
  if (symbolName.empty()) {
    p.kind = Placement::Kind::Shape;
    p.art.w = 44, p.art.h = 44;
  } else {
    p.symbol = std::move(symbolName);
  }
  return p;
}

// The symbol is both added to the content and returned, so that a class factory can hold it and
// read its params.
inline std::shared_ptr<Symbol> makeSymbol(ContentSet& c, std::string name, int frames,
                                          std::vector<Placement> kids,
                                          std::vector<std::pair<std::string, int>> labels = {},
                                          nlohmann::json params = nlohmann::json::object()) {
  auto s = std::make_shared<Symbol>();
  s->name = std::move(name);
  s->file = "test";
  s->frames = frames;
  s->children = std::move(kids);
  s->labels = std::move(labels);
  s->params = std::move(params);
  c.addSymbol(s);
  return s;
}

struct Level1Stage {
  Runtime rt;
  std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>();
  std::shared_ptr<FakeLevel> level;

  Level1Stage() { rt.setDisplayRoot(root); }
  // Puts a level of symbol `name` on the stage as the shell's current level.
  void start(const std::string& name) {
    level = std::make_shared<FakeLevel>(rt.content().symbol(name));
    level->setName("level");
    // Set before addChild, so that bgClip already answers if a clip asks for the level while it is
    // being added.
    root->level = level;
    root->addChild(level);
    // Without the stop, a level of several frames could play on while wait moves the clock.
    level->stop();
  }
  // The event goes straight to the named object with no pointer position, so a click works even on
  // something covered. A missing path fails the test but returns only from this method; the test
  // body runs on.
  void click(const std::string& path) {
    auto o = level->find(path);
    ASSERT_TRUE(o) << path;
    Event e;
    e.type = EventType::Click;
    o->dispatchHere(e);
  }
  void wait(int64_t ms) { rt.advanceBy(ms); }
  // Loads the shipped level 1 library with level 1's kinds and starts it as the current level.
  void startShippedLevel1() {
    FrameworkRegistry registry;
    registerLevel1Kinds(registry);
    BehaviourVocabulary vocabulary;
    registry.registerVocabulary(vocabulary);
    std::ifstream in(std::string(VELMORA_ASSETS) + "/level1.json");
    std::stringstream text;
    text << in.rdbuf();
    auto lib = loadLibraryText(rt.content(), text.str(), "level1.json", vocabulary);
    // The classes have to be in place before start creates the level and its children from them.
    registry.installClasses(rt.content(), {lib});
    start("level1");
  }
};

}  // namespace velmora::test
