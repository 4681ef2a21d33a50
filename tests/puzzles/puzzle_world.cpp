/*
 * Builds the world the widget tests play in. The PuzzleWorld constructor loads libraries,
 * registers a class for fake levels and for plain symbols, then creates the chosen level under the
 * shell root. The level answers widgets from maps filled out of its symbol's params: a name it
 * lacks goes to `strays`, a successful write or step to `log`. Taps go through press and release,
 * which queue one input event and advance one frame.
 */
#include "puzzle_world.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/content_loader.h"
#include "puzzles/register.h"

namespace velmora::test {

using nlohmann::json;

FakeLevel::FakeLevel(SymbolPtr symbol) : Clip(symbol) {
  // Frames count from 1. A stop on each one keeps the level on the view it was sent to instead of
  // playing on.
  for (int f = 1; f <= symbol->frames; ++f) addFrameScript(f, [this] { stop(); });
  const json& p = symbol->params;
  const json flags = p.value("flags", json::array()), fields = p.value("fields", json::object()),
             lists = p.value("lists", json::object()), steps = p.value("steps", json::object());
  for (auto& f : flags) flags_[f.get<std::string>()] = false;
  for (auto& [k, v] : fields.items()) numbers_[k] = v.get<double>();
  for (auto& [k, v] : lists.items()) lists_[k] = v.get<std::vector<double>>();
  for (auto& [k, v] : steps.items()) steps_[k] = v.get<std::string>();
}

std::optional<Value> FakeLevel::field(std::string_view name) const {
  // Flags are searched before numbers, so a name declared as both reads and writes as a flag.
  if (auto it = flags_.find(name); it != flags_.end()) return Value(it->second);
  if (auto it = numbers_.find(name); it != numbers_.end()) return Value(it->second);
  strays.emplace_back(name);
  return std::nullopt;
}

bool FakeLevel::setField(std::string_view name, const Value& value) {
  if (auto it = flags_.find(name); it != flags_.end()) {
    it->second = toNumber(value) != 0;
  } else if (auto n = numbers_.find(name); n != numbers_.end()) {
    n->second = toNumber(value);
  } else {
    strays.emplace_back(name);
    // A refused write leaves no log entry, so `log` lists just the writes that landed.
    return false;
  }
  log.push_back("set:" + std::string(name));
  return true;
}

bool FakeLevel::callStep(std::string_view name) {
  auto it = steps_.find(name);
  if (it == steps_.end()) {
    strays.emplace_back(name);
    return false;
  }
  log.push_back("step:" + std::string(name));
  // The latch must be a declared flag, or `at` throws. The step is logged on each call but
  // consumes just while the latch is down: two calls in a row log twice and count 1.
  bool& latch = flags_.at(it->second);
  if (!latch) latch = true, ++consumed[std::string(name)];
  return true;
}

std::optional<double> FakeLevel::listEntry(std::string_view list, size_t index) const {
  auto it = lists_.find(list);
  if (it == lists_.end()) {
    strays.emplace_back(list);
    return std::nullopt;
  }
  // An index past the end is no stray, because the list exists: index 3 of a three-entry list
  // gives nullopt and records nothing.
  if (index >= it->second.size()) return std::nullopt;
  return it->second[index];
}

PuzzleWorld::PuzzleWorld(const std::vector<std::string>& libraries, const std::string& levelName,
                         uint64_t seed)
    : random(seed) {
  rt.services().random = &random;
  ContentSet& content = rt.content();
  BehaviourVocabulary vocabulary;
  addPuzzleVocabulary(vocabulary);
  vocabulary.addKind("fakeLevel");
  const std::filesystem::path dir = std::filesystem::path(VELMORA_TEST_DATA) / "puzzles";
  std::vector<std::filesystem::path> files{dir / "parts.json"};
  for (auto& l : libraries) files.push_back(dir / (l + ".json"));
  auto loaded = loadLibraries(content, files, vocabulary);
  installPuzzleClasses(content, loaded);
  for (auto& lib : loaded) {
    for (auto& name : lib.symbols) {
      SymbolPtr s = content.symbol(name);
      if (s->behaviour == "fakeLevel") {
        content.registerClass(name, [s](SymbolPtr) { return std::make_shared<FakeLevel>(s); });
      } else if (s->behaviour.empty()) {
        // Props and containers hold the frame they are sent to, as the levels' own clips do.
        content.registerClass(name, [s](SymbolPtr) {
          auto c = std::make_shared<Clip>(s);
          // The script holds a raw pointer because a shared one, stored inside the clip itself,
          // would keep the clip alive for good.
          for (int f = 1; f <= s->frames; ++f) c->addFrameScript(f, [raw = c.get()] { raw->stop(); });
          return c;
        });
      }
    }
  }
  root->setName("root");
  rt.setDisplayRoot(root);
  // `levelName` must name a symbol of the fakeLevel behaviour; the cast gives null for another
  // class.
  level = std::dynamic_pointer_cast<FakeLevel>(content.create(levelName));
  level->setName("level");
  root->level = level;
  root->addChild(level);
}

int PuzzleWorld::frameOf(std::string_view path) const {
  auto c = clip(path);
  // 0 stands for no clip at that path, as real frames start at 1.
  return c ? c->currentFrame() : 0;
}

void PuzzleWorld::tap(const DisplayObject& o) {
  // The centre is taken once, so the release lands where the press did even if the press moves the
  // object.
  Point p = o.stageBounds().centre();
  press(p);
  release(p);
}

void PuzzleWorld::tap(std::string_view path) {
  auto o = at(path);
  if (!o) {
    ADD_FAILURE() << "nothing to tap at " << path;
    return;
  }
  tap(*o);
}

void PuzzleWorld::press(Point p) {
  rt.queueInput({InputEvent::Kind::Press, p});
  rt.advanceFrames(1);
}

void PuzzleWorld::move(Point p) {
  rt.queueInput({InputEvent::Kind::Move, p});
  rt.advanceFrames(1);
}

void PuzzleWorld::release(Point p) {
  rt.queueInput({InputEvent::Kind::Release, p});
  rt.advanceFrames(1);
}

}  // namespace velmora::test
