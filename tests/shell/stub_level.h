#pragma once
// A stand-in level scene for shell tests: it keeps the level side of the shell's contract and
// nothing else. Its first start hides `ophide` and starts its clock; `exit_btn` runs the
// level-end sequence (hides `options`, the score operation, `incFunc` except for level 11,
// then after 300 ms the level-complete or end page); `panel_btn` shows `ophide` as an item
// close-up panel would.
#include "platform/clip.h"
#include "platform/symbol.h"

#include <vector>

namespace velmora::test {

class StubLevel : public Clip {
 public:
  explicit StubLevel(int number);
  int number() const { return number_; }

 protected:
  void addedToStage() override;

 private:
  void exitPressed(Event& e);
  void panelPressed(Event& e);
  int number_;
  bool started_ = false;
};

// Registers "level1".."level11" except the numbers in `missing`.
void registerStubLevels(ContentSet& content, const std::vector<int>& missing = {});

}  // namespace velmora::test
