// Reading files handed to the program: only regular files, only up to their cap, never waiting.
#include "platform/services/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/services/settings.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Runs one table of paths through readBoundedFile with a 16-byte cap, comparing the outcome and
// the wording of fileReadProblem. Each row names a path and, where needed, a function that creates
// what stands there. A separate test checks that Settings::load turns an oversized or endless file
// into a SettingsError.
struct ReadCase {
  const char* name;
  void (*make)(const fs::path&);  // nullptr: the path is used as it is
  const char* path;               // absolute, or under a fresh scratch directory
  FileRead outcome;
  // A part of the message is enough; the empty string is found in any message, so the successful
  // row doesn't constrain it.
  const char* problem;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class BoundedFile : public testing::TestWithParam<ReadCase> {};

TEST_P(BoundedFile, ReadsOnlyRegularFilesUpToTheirCap) {
  const ReadCase& c = GetParam();
  fs::path dir = fs::path(testing::TempDir()) / ("velmora-bounded-" + std::string(c.name));
  // Leftovers of an interrupted run would otherwise stay: mkfifo, for one, fails on a path that
  // exists.
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path path = c.path[0] == '/' ? fs::path(c.path) : dir / c.path;
  if (c.make) c.make(path);
  std::string text, error;
  FileRead got = readBoundedFile(path, 16, &text, &error);
  EXPECT_EQ(got, c.outcome);
  EXPECT_NE(fileReadProblem(got, 16, error).find(c.problem), std::string::npos)
      << fileReadProblem(got, 16, error);
  if (got == FileRead::Read) {
    EXPECT_EQ(text, "sixteen bytes ok");
  }
  // Holds on failure too: one byte past the cap is enough to tell 17 bytes from 16, so no more may
  // be kept.
  EXPECT_LE(text.size(), 17u);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BoundedFile,
    testing::Values(ReadCase{"AtTheCap", [](const fs::path& p) { std::ofstream(p) << "sixteen bytes ok"; },
                             "f", FileRead::Read, ""},
                    ReadCase{"OverTheCap", [](const fs::path& p) { std::ofstream(p) << "seventeen bytes !"; },
                             "f", FileRead::TooLarge, "larger than 16 bytes"},
                    ReadCase{"Missing", nullptr, "none", FileRead::Missing, "does not exist"},
                    ReadCase{"Directory", [](const fs::path& p) { fs::create_directories(p); }, "d",
                             FileRead::NotRegular, "not a regular file"},
                    ReadCase{"FifoWithoutWriter", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
                             "fifo", FileRead::NotRegular, "not a regular file"},
                    ReadCase{"EndlessDevice", nullptr, "/dev/zero", FileRead::NotRegular,
                             "not a regular file"},
                    // A regular file whose size is not known ahead (it says 0): read on to the cap.
                    ReadCase{"SizeNotKnownAhead", nullptr, "/proc/self/status", FileRead::TooLarge,
                             "larger than 16 bytes"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BoundedFile, SettingsOverTheirCapAreASettingsError) {
  fs::path file = fs::path(testing::TempDir()) / "velmora-huge-settings.json";
  // The JSON around the padding adds 11 bytes, so the file is kMaxBytes + 11 long and still well
  // formed. The temporary stream closes at the end of this statement, before the load.
  std::ofstream(file) << "{\"pad\": \"" << std::string(Settings::kMaxBytes, ' ') << "\"}";
  try {
    Settings::load(file);
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
  }
  fs::remove(file);
  // This device never ends, so a load that read to the end would hang here.
  EXPECT_THROW(Settings::load("/dev/zero"), SettingsError);
}

}  // namespace
}  // namespace velmora
