// Recording progress: the first recorded value wins, the unlock count only rises, and what a
// restart restores.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/services/json_store.h"
#include "shell/progress_store.h"
#include "shell_test_host.h"

namespace velmora {
namespace {

// Runs the recording and restoring functions on level records held in memory and a store backed by
// a plain map, which tests seed and read directly. Recording works both ways: a value the store
// lacks is taken from memory, and one it already holds is copied back over memory. The last test
// swaps the map for a real file in a scratch directory and goes through the whole shell.
class MemoryStore : public Store {
 public:
  std::optional<Value> get(std::string_view key) const override {
    // The map's std::less<> comparator lets find take the string_view as it is, without building a
    // string first.
    auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<Value>(it->second);
  }
  void set(std::string_view key, const Value& v) override { values[std::string(key)] = v; }
  void remove(std::string_view key) override { values.erase(std::string(key)); }
  std::vector<std::string> keys() const override {
    std::vector<std::string> k;
    for (auto& [key, v] : values) k.push_back(key);
    return k;
  }
  bool flush() override { return ++flushes, true; }
  std::map<std::string, Value, std::less<>> values;
  int flushes = 0;
};

// A missing key or a value that is not a number throws here, so a test cannot mistake either for
// zero.
double stored(const MemoryStore& s, const std::string& key) { return std::get<double>(s.values.at(key)); }

TEST(Progress, FirstRecordedScoreAndSecondsWinAndReplaceMemory) {
  MemoryStore store;
  store.values["gameScore3"] = 1666666.0;
  store.values["timeCount3"] = 3.0;
  LevelRecords r;
  // Memory holds the better result, 1 second for 5000000 points, yet the stored 3 seconds and
  // 1666666 must replace it.
  r.at(3).gameScore = 5000000;
  r.at(3).timeCount = 1;
  recordProgress(r, store, 3);
  EXPECT_EQ(r.at(3).gameScore, 1666666);
  EXPECT_EQ(r.at(3).timeCount, 3);
  EXPECT_EQ(stored(store, "gameScore3"), 1666666);
  EXPECT_EQ(store.flushes, 1);
}

TEST(Progress, UnfinishedLevelSecondsAreRecordedByAnotherLevelsExit) {
  MemoryStore store;
  LevelRecords r;
  r.at(4).timeCount = 25;  // played, left through the options panel
  r.at(2).timeCount = 10;
  r.at(2).gameScore = scoreForSeconds(10);
  recordProgress(r, store, 2);
  EXPECT_EQ(stored(store, "timeCount4"), 25);
  // Level 4 has seconds but no score yet, so level 2's exit writes timeCount4 alone.
  EXPECT_FALSE(store.values.count("gameScore4"));
  r.at(4).timeCount = 80;  // finished later with more seconds
  r.at(4).gameScore = scoreForSeconds(80);
  recordProgress(r, store, 4);
  EXPECT_EQ(stored(store, "timeCount4"), 25);
  EXPECT_EQ(r.at(4).timeCount, 25);
}

struct UnlockCase {
  const char* name;
  // An empty optional means the store has no selectCnt key at all, which is a different case from
  // a stored low number.
  std::optional<double> stored;
  double inMemory;
  int lev;
  double expected;
  bool writes;
};

class ProgressUnlock : public testing::TestWithParam<UnlockCase> {};

TEST_P(ProgressUnlock, RaisesToNextLevelWhileBelow22) {
  const UnlockCase& c = GetParam();
  MemoryStore store;
  if (c.stored) store.values["selectCnt"] = *c.stored;
  LevelRecords r;
  r.selectCnt = c.inMemory;
  recordProgress(r, store, c.lev);
  EXPECT_EQ(r.selectCnt, c.expected);
  // The key must exist afterwards if this call writes it or if it was there from the start.
  EXPECT_EQ(store.values.count("selectCnt") != 0, c.writes || c.stored.has_value());
  if (c.writes) {
    EXPECT_EQ(stored(store, "selectCnt"), c.expected);
  }
}

// The base is the stored count, or memory when none is stored, and it is raised to lev + 1 if that
// is higher. Stored 2 with level 3 gives 4 although memory says 21; stored 9 stays 9. Level 21
// gives 22, the top, after which nothing is written.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressUnlock,
                         testing::Values(UnlockCase{"storedBelowIsRaised", 2.0, 21, 3, 4, true},
                                         UnlockCase{"storedAboveStays", 9.0, 21, 3, 9, true},
                                         UnlockCase{"noStoredCountTakesMemory", std::nullopt, 21, 3, 21,
                                                    true},
                                         UnlockCase{"lastLevelGives22", 21.0, 21, 21, 22, true},
                                         UnlockCase{"at22NothingMoves", 22.0, 22, 5, 22, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Progress, StartUpRestoresOnlyStoredKeysAndRefreshSkipsTheCount) {
  MemoryStore store;
  store.values["selectCnt"] = 3.0;
  store.values["gameScore2"] = 100.0;
  // A stored value of the wrong type is skipped, so the 7 seconds in memory survive the restore.
  store.values["timeCount5"] = std::string("not a number");
  LevelRecords r;
  r.at(5).timeCount = 7;
  restoreProgress(r, store);
  EXPECT_EQ(r.selectCnt, 3);
  EXPECT_EQ(r.at(2).gameScore, 100);
  EXPECT_EQ(r.at(5).timeCount, 7);
  store.values["selectCnt"] = 8.0;
  store.values["gameScore2"] = 50.0;
  // The refresh takes the stored score even when it is lower, 50 over 100, but leaves the unlock
  // count at 3 although the store now says 8.
  restoreScoresAndSeconds(r, store);
  EXPECT_EQ(r.selectCnt, 3);
  EXPECT_EQ(r.at(2).gameScore, 50);
}

// A store file that cannot be read is the player's progress: it is moved aside, the game starts
// from its defaults, and the next level exit writes a new file beside it.
TEST(Progress, BrokenStoreIsKeptAsideAndANewOneWritten) {
  // Declared before the host so that it is destroyed after it, while the host may still use the
  // directory.
  test::ScratchDir dir;
  {
    // The inner scope closes the stream, so the broken text is on disk before the host opens the
    // store.
    std::ofstream f(dir.path() / "Velmora.json");
    f << "{ this is not json";
  }
  test::ShellTestHost host({.dataDir = dir.path()});
  EXPECT_EQ(host.root().clocks().records().selectCnt, 21);
  host.enterLevel(3);
  host.wait(2000);
  host.tap(host.root().currentLevel()->child("exit_btn"));
  bool aside = false;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    // rfind with position 0 tests for a prefix, so whatever follows "broken" in the name does not
    // matter.
    if (e.path().filename().string().rfind("Velmora.json.broken", 0) == 0) aside = true;
  }
  EXPECT_TRUE(aside);
  // With no readable count the default of 21 is the base, and level 3 would only ask for 4, so 21
  // is written.
  EXPECT_EQ(std::get<double>(*host.services().store.flushedValue("selectCnt")), 21);
  EXPECT_EQ(std::get<double>(*host.services().store.flushedValue("timeCount3")), 2);
}

}  // namespace
}  // namespace velmora
