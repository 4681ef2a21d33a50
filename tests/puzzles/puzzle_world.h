#pragma once
// A small world for widget tests: a fake shell as the display root and a fake level that
// offers exactly the members its content declares (flags, number fields, lists, consume steps
// under latches) and records any other member a widget reaches for.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_shell.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "puzzles/widget_host.h"

namespace velmora::test {

class FakeLevel : public Clip, public PuzzleLevel {
 public:
  explicit FakeLevel(SymbolPtr symbol);
  std::optional<Value> field(std::string_view name) const override;
  bool setField(std::string_view name, const Value& value) override;
  bool callStep(std::string_view name) override;
  std::optional<double> listEntry(std::string_view list, size_t index) const override;

  bool flag(const std::string& name) const { return flags_.at(name); }
  double number(const std::string& name) const { return numbers_.at(name); }
  void push(const std::string& list, double v) { lists_.at(list).push_back(v); }

  mutable std::vector<std::string> strays;  // members reached that the level does not have
  std::vector<std::string> log;             // "set:vvg", "step:freefun1" in call order
  std::map<std::string, int> consumed;      // step -> times it consumed

 private:
  std::map<std::string, bool, std::less<>> flags_;
  std::map<std::string, double, std::less<>> numbers_;
  std::map<std::string, std::vector<double>, std::less<>> lists_;
  std::map<std::string, std::string, std::less<>> steps_;  // step -> latch
};

struct PuzzleWorld {
  Runtime rt;
  Random random;
  std::shared_ptr<FakeShell> root = std::make_shared<FakeShell>();
  std::shared_ptr<FakeLevel> level;

  // Loads parts.json plus the named libraries of tests/data/puzzles and creates `levelName`.
  PuzzleWorld(const std::vector<std::string>& libraries, const std::string& levelName, uint64_t seed = 1);

  DisplayObject::Ptr at(std::string_view path) const { return level->find(path); }
  std::shared_ptr<Clip> clip(std::string_view path) const {
    return std::dynamic_pointer_cast<Clip>(at(path));
  }
  int frameOf(std::string_view path) const;
  void go(std::string_view label) { level->gotoAndStop(label); }
  void wait(int64_t ms) { rt.advanceBy(ms); }

  // Real input: press and release at the centre of the object's visible stage bounds.
  void tap(const DisplayObject& o);
  // A path that does not resolve taps nothing and fails the test.
  void tap(std::string_view path);
  void press(Point p);
  void move(Point p);
  void release(Point p);
};

}  // namespace velmora::test
