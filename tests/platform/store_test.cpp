/*
 * Exercises JsonStore on real files: most tests set values, flush, and then open a second store on
 * the same directory, so that what is compared came from disk and not from memory. The fixture
 * owns a directory per test and the helpers that plant raw bytes, read them back and list stray
 * files; two parameterised suites build on it for damaged contents and for directories and FIFOs
 * in the store's way. The background tests meet the worker through the flush hook, a pair of
 * promises and waitForFlush(). The DataDir test changes environment variables of the whole process
 * and puts them back at its end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/data_dir.h"
#include "platform/services/json_store.h"

using velmora::JsonStore;
using velmora::kStoreMaxBytes;
using velmora::StoreValues;
using velmora::Value;
namespace fs = std::filesystem;

namespace {

class Store : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of several checkouts, which share the temporary folder, apart.
    dir_ = fs::path(testing::TempDir()) /
           ("velmora-store-" + std::string(info->name()) + "-" + std::to_string(getpid()));
    // Process ids are reused, so a run that was killed before TearDown may have left a directory
    // of the same name; its files would otherwise show up in others().
    fs::remove_all(dir_);
    // The name of a parameterised test holds a slash, as in "MovedAsideAndStoreStartsEmpty/Empty",
    // which makes the path two levels deep; a plain create_directory would fail there.
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file() const { return dir_ / "Velmora.json"; }
  void write(const fs::path& path, const std::string& bytes) const {
    // The stream is a temporary, destroyed at the end of the statement, so the bytes have left its
    // buffer before the caller opens a store on the file.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that cannot be opened gives an empty string rather than an error, so tests where that
  // matters check existence as well.
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Every entry of the directory other than the store file itself.
  std::vector<std::string> others() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.path() != file()) out.push_back(e.path().filename().string());
    }
    // Directory iteration has no set order; sorting lets the tests compare against a literal list.
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir_;
};

// Counts line ends, so a message without a closing newline is not counted.
int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST_F(Store, RoundTripsEachValueType) {
  // The values are picked for what a text format tends to lose: a fraction, UTF-8 bytes, and
  // quotes and a newline that need escaping. 9007199254740993 is 2^53 + 1, which a double cannot
  // hold; the literal is already rounded to 9007199254740992, and that is what must come back.
  const StoreValues values = {{"flag", true},
                              {"off", false},
                              {"score", 1234.0},
                              {"fraction", -0.125},
                              {"big", 9007199254740993.0},
                              {"name", std::string("caf\xc3\xa9 \"quoted\"\n")},
                              {"", std::string()}};
  {
    JsonStore store(dir_, "Velmora");
    for (const auto& [k, v] : values) store.set(k, v);
    ASSERT_TRUE(store.flush());
  }
  JsonStore reopened(dir_, "Velmora");
  // The size is compared as well, because the loop below would not notice extra keys.
  EXPECT_EQ(reopened.keys().size(), values.size());
  for (const auto& [k, v] : values) {
    EXPECT_EQ(reopened.get(k), v) << "key " << k;
    // Right after opening, the flushed value is the one loaded from the file, before this store
    // has flushed anything itself.
    EXPECT_EQ(reopened.flushedValue(k), v) << "key " << k;
  }
  EXPECT_EQ(velmora::parseStore(velmora::serializeStore(values)), values);
}

TEST_F(Store, RemoveAndOverwriteSurviveFlush) {
  JsonStore store(dir_, "Velmora");
  store.set("a", 1.0);
  store.set("b", 2.0);
  ASSERT_TRUE(store.flush());
  // The overwrite also changes the type, from number to string, so the old entry must be replaced
  // as a whole.
  store.set("a", std::string("one"));
  store.remove("b");
  ASSERT_TRUE(store.flush());
  JsonStore reopened(dir_, "Velmora");
  EXPECT_EQ(reopened.keys(), std::vector<std::string>{"a"});
  EXPECT_EQ(reopened.get("a"), Value(std::string("one")));
}

TEST_F(Store, ReaderLeavesMissingFieldsAtDefaults) {
  // Equal to an empty map means a successful parse with no values, which differs from the failed
  // parse that other tests check for by testing the result.
  EXPECT_EQ(velmora::parseStore("{}"), StoreValues{});
  EXPECT_EQ(velmora::parseStore(R"({"values":{"x":3}})"), (StoreValues{{"x", 3.0}}));
  EXPECT_EQ(velmora::parseStore(R"({"format":"velmora-store","version":1,"extra":[1],"values":{"x":true}})"),
            (StoreValues{{"x", true}}));
}

TEST_F(Store, CrashBeforeRenameKeepsOldFile) {
  {
    JsonStore store(dir_, "Velmora");
    store.set("level", 3.0);
    ASSERT_TRUE(store.flush());
  }
  const std::string before = read(file());
  {
    JsonStore store(dir_, "Velmora");
    store.set("level", 4.0);
    // The hook returns false once the temporary is written, which ends the flush before the
    // rename. That leaves the directory as a crash at that moment would.
    store.setFlushHook([](JsonStore::FlushStep step) { return step != JsonStore::FlushStep::TempWritten; });
    EXPECT_FALSE(store.flush());
  }
  EXPECT_EQ(read(file()), before);
  ASSERT_TRUE(fs::exists(dir_ / "Velmora.json.tmp"));  // what the crash left behind

  testing::internal::CaptureStderr();
  JsonStore next(dir_, "Velmora");
  // A leftover temporary that is a regular file is no cause for a message; the store loads the
  // intact file beside it.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(next.get("level"), Value(3.0));
  next.set("level", 5.0);
  ASSERT_TRUE(next.flush());
  // The new flush reused the temporary's name and renamed it into place, so nothing but the store
  // file remains.
  EXPECT_EQ(others(), std::vector<std::string>{});
  EXPECT_EQ(JsonStore(dir_, "Velmora").get("level"), Value(5.0));
}

// The bytes are a std::string and not a C string because one case contains a NUL. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct BrokenCase {
  const char* name;
  std::string bytes;
};

// Without this, a failing case would be printed by the test library as a raw dump of the object's
// bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class StoreBroken : public Store, public testing::WithParamInterface<BrokenCase> {};

TEST_P(StoreBroken, MovedAsideAndStoreStartsEmpty) {
  const std::string bytes = GetParam().bytes;
  write(file(), bytes);
  // Loading happens in the constructor, so capturing has to start before the store is built.
  testing::internal::CaptureStderr();
  JsonStore store(dir_, "Velmora");
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(store.keys().empty());
  EXPECT_EQ(lineCount(err), 1) << err;
  EXPECT_NE(err.find(file().string()), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(file()));
  // The whole listing is compared, so a stray temporary or a second copy would fail here too.
  EXPECT_EQ(others(), std::vector<std::string>{"Velmora.json.broken-1"});
  EXPECT_EQ(read(dir_ / "Velmora.json.broken-1"), bytes);

  // Writing afresh leaves the broken copy alone.
  store.set("k", true);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(read(dir_ / "Velmora.json.broken-1"), bytes);
}

// 63 bytes long; its first half, 31 bytes, breaks off inside the key "version", so the Truncated
// case starts out well formed.
const std::string kGood = R"({"format":"velmora-store","version":1,"values":{"a":1,"b":"x"}})";

// Garbage passes its length, 10, since the constructor would otherwise stop at the leading NUL.
// 1e400 is valid JSON but beyond the range of a double. Oversized is well-formed JSON of
// kStoreMaxBytes + 19 bytes, the 19 being the text around the long string, so only its size can be
// the reason for refusing it.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreBroken,
    testing::Values(BrokenCase{"Empty", ""}, BrokenCase{"Truncated", kGood.substr(0, kGood.size() / 2)},
                    BrokenCase{"Garbage", std::string("\x00\xff\x13garbage", 10)},
                    BrokenCase{"NotAnObject", "[1,2,3]"}, BrokenCase{"ValuesNotObject", R"({"values":[1]})"},
                    BrokenCase{"NullValue", R"({"values":{"a":null}})"},
                    BrokenCase{"NestedValue", R"({"values":{"a":{"b":1}}})"},
                    BrokenCase{"InfiniteNumber", R"({"values":{"a":1e400}})"},
                    BrokenCase{"OtherFormat", R"({"format":"something-else","values":{}})"},
                    BrokenCase{"NewerVersion", R"({"format":"velmora-store","version":2,"values":{}})"},
                    BrokenCase{"Oversized",
                               R"({"values":{"a":")" + std::string(kStoreMaxBytes, 'x') + "\"}}"}),
    [](const testing::TestParamInfo<BrokenCase>& c) { return std::string(c.param.name); });

TEST_F(Store, TwoBrokenOpensKeepBothCopies) {
  write(file(), "first{");
  testing::internal::CaptureStderr();
  { JsonStore store(dir_, "Velmora"); }
  // The first open moved the file away, so this creates a new one under the same name, and the
  // second open has to pick the next free number instead of replacing the first copy.
  write(file(), "second[");
  { JsonStore store(dir_, "Velmora"); }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(err), 2) << err;
  EXPECT_EQ(others(), (std::vector<std::string>{"Velmora.json.broken-1", "Velmora.json.broken-2"}));
  EXPECT_EQ(read(dir_ / "Velmora.json.broken-1"), "first{");
  EXPECT_EQ(read(dir_ / "Velmora.json.broken-2"), "second[");
}

// Things other than a regular file under the store's name or its temporary's. None is read or
// waited on (a FIFO with no writer would block a plain open for good); each goes aside intact and
// the next flush saves.
struct OddFileCase {
  const char* name;
  const char* path;  // under the data directory
  // Creates the odd object at the full path it is given.
  void (*make)(const fs::path&);
  const char* aside;  // what it is found as afterwards; "" when it was simply removed
  // Covers the opening and the first flush together, since both run while stderr is captured.
  int stderrLines;
  bool beforeOpen = true;  // false: appears after the store was opened, before the flush
};

void PrintTo(const OddFileCase& c, std::ostream* os) { *os << c.name; }

class StoreOddFile : public Store, public testing::WithParamInterface<OddFileCase> {};

TEST_P(StoreOddFile, IsMovedAsideAndTheFlushSaves) {
  const OddFileCase& c = GetParam();
  if (c.beforeOpen) c.make(dir_ / c.path);
  testing::internal::CaptureStderr();
  JsonStore store(dir_, "Velmora");
  // Checked before a late object is made, so it holds for either order.
  EXPECT_TRUE(store.keys().empty());
  if (!c.beforeOpen) c.make(dir_ / c.path);
  store.set("k", 1.0);
  EXPECT_TRUE(store.flush());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(err), c.stderrLines) << err;
  const std::vector<std::string> left =
      *c.aside ? std::vector<std::string>{c.aside} : std::vector<std::string>{};
  EXPECT_EQ(others(), left);
  if (*c.aside) {
    // What was moved keeps its own kind; a regular file here would mean something had been written
    // in its place.
    EXPECT_FALSE(fs::is_regular_file(dir_ / c.aside));
  }
  EXPECT_EQ(JsonStore(dir_, "Velmora").get("k"), Value(1.0));
  // A second flush finds nothing in its way.
  store.set("k", 2.0);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(others(), left);
}

// The inner directory makes it non-empty, so that a plain remove cannot clear it out of the way.
void makeDirectory(const fs::path& p) { fs::create_directories(p / "inside"); }
// A failed ASSERT returns from this helper only; the test that called it is marked as failed but
// runs on.
void makeFifo(const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }

// A FIFO under the temporary's name is simply removed without a message, while a directory there
// is kept under a numbered name. A directory that appears after opening is moved aside by the
// flush, silently, hence its 0 lines.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreOddFile,
    testing::Values(OddFileCase{"DirectoryAsStore", "Velmora.json", makeDirectory, "Velmora.json.broken-1",
                                1},
                    OddFileCase{"FifoAsStore", "Velmora.json", makeFifo, "Velmora.json.broken-1", 1},
                    OddFileCase{"DirectoryAsTemporary", "Velmora.json.tmp", makeDirectory,
                                "Velmora.json.tmp.broken-1", 1},
                    OddFileCase{"FifoAsTemporary", "Velmora.json.tmp", makeFifo, "", 0},
                    OddFileCase{"DirectoryAppearsAsStore", "Velmora.json", makeDirectory,
                                "Velmora.json.broken-1", 0, false}),
    [](const testing::TestParamInfo<OddFileCase>& c) { return std::string(c.param.name); });

TEST_F(Store, FlushCreatesMissingDirectory) {
  // Opening does not need the directory to exist; two missing levels are left for flush() to
  // create.
  JsonStore store(dir_ / "a" / "b", "Velmora");
  store.set("k", 1.0);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(JsonStore(dir_ / "a" / "b", "Velmora").get("k"), Value(1.0));
}

TEST_F(Store, FailedFlushReportsFalse) {
  // A plain file where the data directory should be makes the write fail.
  write(dir_ / "notadir", "x");
  JsonStore store(dir_ / "notadir", "Velmora");
  store.set("k", 1.0);
  EXPECT_FALSE(store.flush());
}

TEST_F(Store, OversizedContentIsNotFlushed) {
  JsonStore store(dir_, "Velmora");
  store.set("k", 1.0);
  ASSERT_TRUE(store.flush());
  const std::string before = read(file());
  // The string alone fills kStoreMaxBytes, so with keys and braces around it the text is over the
  // limit. The refusal must come before the good file is touched.
  store.set("huge", std::string(kStoreMaxBytes, 'x'));
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(read(file()), before);
}

// Background flushes: the caller hands the values over and goes on; the worker writes.
namespace {

// Holds the worker inside its first write (temporary written, not yet renamed) until released,
// and notes which thread wrote and the "level" each written temporary held.
struct HeldWrite {
  // The worker signals `entered` when it reaches the hook; the test answers through `release`.
  std::promise<void> entered, release;
  // Members are initialised in order of declaration, so this must stay below `release`. A promise
  // gives out its future only once, which is why it is taken here and kept.
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::vector<double> levels;
  // `caller` is the thread that constructs this object, so it has to be built on the test's own
  // thread.
  std::thread::id writer, caller = std::this_thread::get_id();

  // The returned function keeps a pointer to this object, which must therefore outlive the store
  // it is given to.
  JsonStore::FlushHook hook(fs::path tmp) {
    return [this, tmp](JsonStore::FlushStep) {
      std::ifstream in(tmp, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      auto values = velmora::parseStore(bytes.str());
      std::lock_guard lock(mutex);
      // -1 stands for a temporary that did not parse, so a half-written file shows up in the
      // expected list as a wrong level.
      levels.push_back(values ? std::get<double>(values->at("level")) : -1);
      writer = std::this_thread::get_id();
      // Only the first write is held; a second set_value() on the same promise would throw.
      if (levels.size() == 1 && writer != caller) {  // never hold the test's own thread
        entered.set_value();
        released.wait();
      }
      return true;
    };
  }
};

}  // namespace

TEST_F(Store, BackgroundFlushLeavesTheFileWorkToTheWorker) {
  // Declared before the store so that it is destroyed after it, as the worker may still call the
  // hook while the store shuts down.
  HeldWrite held;
  JsonStore store(dir_, "Velmora", JsonStore::FlushMode::Background);
  store.setFlushHook(held.hook(dir_ / "Velmora.json.tmp"));
  store.set("level", 1.0);
  EXPECT_TRUE(store.flush());  // returns while the write is held halfway
  // The time limit makes a worker that never starts fail the test instead of hanging it.
  ASSERT_EQ(held.entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(store.get("level"), Value(1.0));  // reads stay in memory and never wait

  // Flushes that come while a write runs: only the newest is written after it.
  for (double level : {2.0, 3.0, 4.0}) {
    store.set("level", level);
    EXPECT_TRUE(store.flush());
  }
  held.release.set_value();
  EXPECT_TRUE(store.waitForFlush());
  // Read without the mutex: waitForFlush() has returned, so no write is running. Levels 2 and 3
  // were replaced while 1 was held.
  EXPECT_EQ(held.levels, (std::vector<double>{1.0, 4.0}));
  EXPECT_NE(held.writer, std::this_thread::get_id());
  EXPECT_EQ(store.flushedValue("level"), Value(4.0));
  EXPECT_EQ(others(), std::vector<std::string>{});
}

TEST_F(Store, BackgroundStoreFinishesItsLastFlushBeforeItGoes) {
  for (int round = 1; round <= 5; ++round) {
    {
      // Nothing calls waitForFlush() here, so the destructor alone has to see the last of the 50
      // flushes through.
      JsonStore store(dir_, "Velmora", JsonStore::FlushMode::Background);
      for (int n = 0; n < 50; ++n) {
        store.set("key" + std::to_string(n), std::string(200, 'a' + round % 26));
        store.set("round", static_cast<double>(round));
        ASSERT_TRUE(store.flush());
      }
    }
    auto values = velmora::parseStore(read(file()));
    ASSERT_TRUE(values) << "round " << round;
    EXPECT_EQ(values->at("round"), Value(static_cast<double>(round)));
    // 50 numbered keys and "round"; later rounds overwrite the same keys, so the count stays at
    // 51.
    EXPECT_EQ(values->size(), 51u);
    EXPECT_EQ(others(), std::vector<std::string>{});
  }
}

TEST_F(Store, BackgroundFlushReportsAFailedWrite) {
  write(dir_ / "notadir", "x");
  JsonStore store(dir_ / "notadir", "Velmora", JsonStore::FlushMode::Background);
  store.set("k", 1.0);
  // In background mode true means only that the values were handed over; the failed write is
  // reported by waitForFlush().
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.waitForFlush());
  store.set("huge", std::string(kStoreMaxBytes, 'x'));
  EXPECT_FALSE(store.flush());  // refused at once, nothing handed over
}

TEST(DataDir, FollowsOverrideThenXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied because setenv() may invalidate what getenv() returned. From here the old pointers
  // serve only to tell whether a variable was set.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("HOME", "/home/p", 1);
  setenv("XDG_DATA_HOME", "/xdg", 1);
  // A directory that is passed in is used as it stands, with no "velmora" added.
  EXPECT_EQ(velmora::dataDirectory("/given"), fs::path("/given"));
  EXPECT_EQ(velmora::dataDirectory(), fs::path("/xdg/velmora"));
  // A relative XDG_DATA_HOME is passed over as if it were unset, and the path is built from HOME.
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(velmora::dataDirectory(), fs::path("/home/p/.local/share/velmora"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(velmora::dataDirectory(), fs::path("/home/p/.local/share/velmora"));

  // A variable that was unset is unset again, not left as an empty string.
  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");

  const fs::path made =
      fs::path(testing::TempDir()) / ("velmora-datadir-" + std::to_string(getpid())) / "nested";
  // Clearing the parent makes both levels missing, so the call has to create the two of them.
  fs::remove_all(made.parent_path());
  EXPECT_TRUE(velmora::makeDataDirectory(made));
  EXPECT_TRUE(fs::is_directory(made));
  fs::remove_all(made.parent_path());
}
