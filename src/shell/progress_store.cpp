/*
 * Carries the unlock count, scores and seconds between the records in memory and the local store.
 * Every read passes through storedNumber, so an unusable entry leaves the value in memory as it
 * was. Recording merges with the store before writing, and each level's value goes through
 * recordOnce.
 */
#include "shell/progress_store.h"

#include <cmath>
#include <optional>

#include "platform/services/store.h"

namespace velmora {

std::string scoreKey(int level) { return "gameScore" + std::to_string(level); }
std::string secondsKey(int level) { return "timeCount" + std::to_string(level); }

namespace {

constexpr const char* kUnlockKey = "selectCnt";

// A stored value that is not a finite number counts as absent: the store is outside input.
std::optional<double> storedNumber(const Store& store, const std::string& key) {
  auto v = store.get(key);
  // The type test must precede std::get, which throws on another type. The size limit keeps the
  // later cast to int64_t within range, where an oversized double would be undefined.
  if (!v || !isNumber(*v) || !std::isfinite(std::get<double>(*v)) ||
      std::fabs(std::get<double>(*v)) > 9.0e15) {
    return std::nullopt;
  }
  return std::get<double>(*v);
}

std::optional<int64_t> storedWhole(const Store& store, const std::string& key) {
  auto d = storedNumber(store, key);
  if (!d) return std::nullopt;
  // The cast drops a fraction, so a stored 12.9 reads as 12.
  return static_cast<int64_t>(*d);
}

// One level's value under the first-recorded-wins rule.
void recordOnce(Store& store, const std::string& key, int64_t& inMemory) {
  // Zero stands for no result yet; storing it would win as the first value and shut out the real
  // one.
  if (inMemory <= 0) return;
  // With 900 in memory and 700 stored, memory becomes 700 and 700 is written back.
  if (auto stored = storedWhole(store, key)) inMemory = *stored;
  store.set(key, static_cast<double>(inMemory));
}

}  // namespace

void restoreScoresAndSeconds(LevelRecords& records, const Store& store) {
  for (int n = 1; n <= kLevelCount; ++n) {
    if (auto v = storedWhole(store, scoreKey(n))) records.at(n).gameScore = *v;
  }
  for (int n = 1; n <= kLevelCount; ++n) {
    if (auto v = storedWhole(store, secondsKey(n))) records.at(n).timeCount = *v;
  }
}

void restoreProgress(LevelRecords& records, const Store& store) {
  if (auto v = storedNumber(store, kUnlockKey)) records.selectCnt = *v;
  restoreScoresAndSeconds(records, store);
}

void recordProgress(LevelRecords& records, Store& store, int64_t lev) {
  if (records.selectCnt < LevelRecords::kPastLastLevel) {
    // The stored count is taken over first and then only raised: with 8 stored, finishing level 3
    // leaves 8, and finishing level 8 makes it 9.
    if (auto v = storedNumber(store, kUnlockKey)) records.selectCnt = *v;
    double next = static_cast<double>(lev) + 1;
    if (records.selectCnt < next) records.selectCnt = next;
    store.set(kUnlockKey, records.selectCnt);
  }
  for (int n = 1; n <= kLevelCount; ++n) recordOnce(store, scoreKey(n), records.at(n).gameScore);
  for (int n = 1; n <= kLevelCount; ++n) recordOnce(store, secondsKey(n), records.at(n).timeCount);
  (void)store.flush();
}

Totals totalsOf(const LevelRecords& records) {
  Totals t;
  for (int n = 1; n <= kLevelCount; ++n) {
    t.overallScore += records.at(n).gameScore;
    t.overallTime += records.at(n).timeCount;
  }
  return t;
}

}  // namespace velmora
