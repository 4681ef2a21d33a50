#pragma once
// What the root keeps per level for the whole run (clock id, seconds, minute and second texts,
// score), indexed by level number 1..21, and the unlock count. The members are reached by the
// names levels and scenarios use: `tId3`, `timeCount3`, `min3`, `sec3`, `gameScore3`,
// `selectCnt`. Easy to break: a family name takes only an exact decimal level number
// ("timeCount03" and "timeCount22" are not members).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"
#include "shell/score_rules.h"

namespace velmora {

struct LevelRecord {
  int tId = 0;  // interval of the level's clock; 0 or a stopped id when it does not run
  int64_t timeCount = 0;
  std::string min, sec;  // empty until the first tick
  int64_t gameScore = 0;
};

// The level number of `name` when it is `prefix` followed by 1..21, else nothing.
std::optional<int> familyMember(std::string_view name, std::string_view prefix);

class LevelRecords {
 public:
  static constexpr double kAllOpen = 21;
  static constexpr double kPastLastLevel = 22;

  LevelRecord& at(int level) { return levels_.at(static_cast<size_t>(level)); }
  const LevelRecord& at(int level) const { return levels_.at(static_cast<size_t>(level)); }

  double selectCnt = kAllOpen;

  // The members by name; nothing for a name that is not one of them.
  std::optional<Value> field(std::string_view name) const;
  // Clock ids are the scheduler's and cannot be set; false for them and for other names.
  bool setField(std::string_view name, const Value& value);

 private:
  std::array<LevelRecord, kLevelCount + 1> levels_{};  // index 0 unused
};

}  // namespace velmora
