#include "platform/sdl/xdg_url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// A stand-in for xdg-open that writes each argument on a line of its own.
struct FakeOpener {
  explicit FakeOpener(const std::string& extra = "") {
    dir = fs::temp_directory_path() / ("velmora-open-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    program = (dir / "opener").string();
    // Each run writes a file of its own and renames it into place: two runs at once never mix.
    std::string args = (dir / "args").string();
    std::ofstream(program) << "#!/bin/sh\n"
                           << extra << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << args
                           << ".$$\nmv " << args << ".$$ " << args << "\n";
    ::chmod(program.c_str(), 0755);
  }
  ~FakeOpener() { fs::remove_all(dir); }
  std::string args(XdgUrlOpener& opener) const {
    for (int i = 0; i < 500 && opener.running() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
  std::string program;
};

}  // namespace

TEST(UrlOpener, OnlyWebAddressesAreAccepted) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.org/game", true},
      {"HTTP://example.org", true},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://a.org/\nrm", false},
      {"", false},
      {"ftp://example.org", false},
  };
  for (auto& c : cases) EXPECT_EQ(XdgUrlOpener::acceptable(c.url), c.ok) << c.url;
}

TEST(UrlOpener, AddressReachesTheOpenerAsOneArgument) {
  FakeOpener fake;
  XdgUrlOpener opener(fake.program);
  std::string url = "https://example.org/a b?q='x';$(touch pwned)&r=\"y\"";
  opener.open(url);
  EXPECT_EQ(fake.args(opener), url + "\n");
  EXPECT_EQ(opener.count(), 1);
  EXPECT_EQ(opener.last(), url);
}

TEST(UrlOpener, RejectedAddressIsCountedButNotOpened) {
  FakeOpener fake;
  XdgUrlOpener opener(fake.program);
  testing::internal::CaptureStderr();
  opener.open("file:///etc/passwd");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(opener.running(), 0u);
  EXPECT_FALSE(fs::exists(fake.dir / "args"));
  EXPECT_EQ(opener.count(), 1);
}

TEST(UrlOpener, NeverWaitsForTheBrowser) {
  // The browser takes far longer than the opening may: a loaded machine still tells them apart.
  FakeOpener fake("sleep 3\n");
  XdgUrlOpener opener(fake.program);
  auto start = std::chrono::steady_clock::now();
  opener.open("https://example.org/slow");
  opener.open("https://example.org/slow2");
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  EXPECT_EQ(opener.running(), 2u);
  // Both finish on their own, in either order (each overwrites the record of the other).
  std::string last = fake.args(opener);
  EXPECT_EQ(opener.running(), 0u);
  EXPECT_TRUE(last == "https://example.org/slow\n" || last == "https://example.org/slow2\n") << last;
}

TEST(UrlOpener, MissingOpenerIsOneLineOnStderr) {
  XdgUrlOpener opener("velmora-no-such-opener");
  testing::internal::CaptureStderr();
  opener.open("https://example.org");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(opener.running(), 0u);
}
