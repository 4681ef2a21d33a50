#pragma once
// One fault the content checks found: which level, in which state (a frame's label or number, a
// panel and its frame), which object, which rule and what was measured.
//
// The rule that is easy to break: `where` and `object` must let an author find the thing in the
// level's source without running anything: frame labels as written, instance paths from the level.
#include <ostream>
#include <string>
#include <vector>

namespace velmora::checks {

enum class Rule {
  LevelShows,
  ControlSize,
  ControlReach,
  TextSize,
  TextContrast,
  TextBrokenWord,
  TextCovered,
  LockInItsPanel,
};

const char* ruleName(Rule rule);

struct Finding {
  std::string level;   // "level2"
  std::string where;   // "s3", "frame 4", "panel5_mc frame 2"
  std::string object;  // "bgClip.hitobj1", "inventory.obj3 (\"a key\")"
  Rule rule = Rule::ControlSize;
  std::string detail;  // "42 x 30, needs 44 x 44"
};

// "level2 s3 bgClip.hitobj1: control-size: 42 x 30, needs 44 x 44"
std::string describe(const Finding& f);
void print(std::ostream& out, const std::vector<Finding>& findings);

}  // namespace velmora::checks
