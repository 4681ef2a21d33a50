// Level packages end to end: a package made by the package builder, served by a loopback HTTPS
// server the downloader trusts through the settings' CA file, fetched by the real downloader
// and shown in the level host of a headless game.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "https_test_server.h"
#include "platform/net/curl_downloader.h"
#include "platform/net/digest.h"
#include "platform/net/package.h"
#include "scratch_dir.h"
#include "shell_test_host.h"
#include "test_pki.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Members are built in the order declared, and that order is needed: the certificate is issued by
// `ca`, and `pem` is written into `dir`.
struct Pki {
  test::ScratchDir dir;
  test::TestCa ca{"velmora-shell-test-ca"};
  test::Identity localhost = ca.issue("localhost", "DNS:localhost,IP:127.0.0.1");
  std::string pem = ca.writePem(dir.path()).string();
};

// Built on first use and kept for the whole run, so the tests share one authority and one server
// certificate.
Pki& pki() {
  static Pki instance;
  return instance;
}

// Runs display frames on the virtual clock while the real download proceeds.
bool playUntil(test::ShellTestHost& h, const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
  // The limit is in real time, since the transfer does not follow the virtual clock. `done` is
  // asked before the deadline, so a condition that already holds returns true without running a
  // frame.
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    h.frames(1);
    // A short real pause per frame gives the transfer time to progress; without it the virtual
    // clock would race far ahead.
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The digest is kept apart from the payload so that a test can announce one that does not match.
struct Served {
  std::string payload;
  std::string digest;
};

class PackageDownload : public testing::Test {
 protected:
  // The server comes first because its address goes into the package table. The host gets a plain
  // pointer to the downloader, which must therefore exist before it and outlast it.
  void start(const Served& s) {
    server_ = std::make_unique<test::HttpsTestServer>(pki().localhost, s.payload);
    CurlDownloaderOptions o;
    o.caFile = pki().pem;
    o.connectTimeoutMs = 5000;
    o.totalTimeoutMs = 10000;
    downloader_ = std::make_unique<CurlDownloader>(o);
    test::HostOptions host;
    host.packages = {{14, {server_->url("/package"), s.digest}}};
    host.caFile = pki().pem;
    host.downloader = downloader_.get();
    host_ = std::make_unique<test::ShellTestHost>(std::move(host));
    host_->enterLevel(14);
  }
  // Takes things down in reverse: the host still points at the downloader, and the downloader may
  // still be talking to the server.
  void TearDown() override {
    host_.reset();
    downloader_.reset();
    server_.reset();
  }

  std::unique_ptr<test::HttpsTestServer> server_;
  std::unique_ptr<CurlDownloader> downloader_;
  std::unique_ptr<test::ShellTestHost> host_;
};

TEST_F(PackageDownload, VerifiedPackageShowsWithClock14AndTheOptionsPanelLeadsOut) {
  std::string payload = test::samplePackage(14);
  start({payload, sha256Hex(payload)});
  test::ShellTestHost& h = *host_;
  EXPECT_TRUE(h.root().child("loader_mc")->visible());
  ASSERT_TRUE(playUntil(h, [&] { return h.root().find("cont_mc.level14") != nullptr; }));
  EXPECT_FALSE(h.root().child("loader_mc")->visible());
  h.wait(2000);
  // 2000 ms on the virtual clock count as 2, one per second of play.
  EXPECT_EQ(h.root().clocks().records().at(14).timeCount, 2);
  h.tap("options");
  h.wait(600);
  h.tap("optionsPanel.menuBtn");
  EXPECT_EQ(h.root().currentLabel(), "playPage");
}

TEST_F(PackageDownload, PackageOneByteOffItsDigestIsNeverShown) {
  std::string payload = test::samplePackage(14);
  std::string digest = sha256Hex(payload);
  // The digest was taken before this flip, so the payload keeps its length but no longer matches.
  payload[payload.size() / 2] ^= 1;
  start({payload, digest});
  test::ShellTestHost& h = *host_;
  // Waits for the transfer to end, not for a scene, since none is expected; the two frames after
  // it give the host time to act on the result.
  ASSERT_TRUE(playUntil(h, [&] { return !downloader_->busy(); }));
  h.frames(2);
  EXPECT_TRUE(h.root().child("loader_mc")->visible());
  EXPECT_TRUE(h.root().child("cont_mc")->children().empty());
  h.wait(2000);
  // The same 2000 ms that count 2 for a shown level must count nothing here.
  EXPECT_EQ(h.root().clocks().records().at(14).timeCount, 0);
  h.tap("options");
  h.wait(600);
  h.tap("optionsPanel.levelSelectBtn");
  EXPECT_EQ(h.root().currentLabel(), "levelpage");
}

TEST(PackageDownloadChoice, LeavingAStalledLevelLetsTheNextOneLoadAtOnce) {
  // The server and downloader are declared before the host, so they are destroyed after it.
  test::HttpsTestServer server(pki().localhost, test::samplePackage(15));
  CurlDownloaderOptions o;
  o.caFile = pki().pem;
  o.totalTimeoutMs = 60'000;  // the stall alone would hold level 14 for a minute
  CurlDownloader downloader(o);
  test::HostOptions options;
  options.packages = {{14, {server.url("/stall"), std::string(64, '0')}},
                      {15, {server.url("/package"), sha256Hex(test::samplePackage(15))}}};
  options.caFile = pki().pem;
  options.downloader = &downloader;
  test::ShellTestHost h(std::move(options));
  h.enterLevel(14);
  // Leaving must happen in mid-transfer, so the test first waits until the server is holding the
  // request.
  ASSERT_TRUE(playUntil(
      h, [&] { return server.stalled() == 1; }, 10s));

  h.root().gotoPage("levelpage");
  h.enterLevel(15);
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(playUntil(
      h, [&] { return h.root().find("cont_mc.level15") != nullptr; }, 10s));
  // Had level 15 queued behind the stalled transfer, it would have waited for the 60 second
  // timeout; 5 seconds leaves ample room for a normal load.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  // Level 14's transfer was cancelled on leaving, not left to run out its timeout.
  ASSERT_TRUE(playUntil(
      h, [&] { return !downloader.busy(); }, 5s));
}

// Time the calling thread spent on the CPU: what a frame costs the main thread, whatever else
// the machine is running.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Seconds and nanoseconds both become milliseconds: 1 s and 500,000,000 ns give 1500.
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Valid content that costs a parse: `symbols` symbols of one small shape each.
nlohmann::ordered_json paddingLibrary(int index, int symbols) {
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (int k = 0; k < symbols; ++k) {
    // The library's index is part of each name, as in "pad1_2", so several padding libraries can
    // share a package without clashing.
    all["pad" + std::to_string(index) + "_" + std::to_string(k)] = {
        {"children", {{{"shape", "rect"}, {"w", 1}, {"h", 1}, {"fill", "#000000"}}}}};
  }
  return {{"library", "padding" + std::to_string(index)}, {"symbols", all}};
}

std::string bigPackage(int level) {
  std::string scene = test::samplePackage(level);
  auto doc = nlohmann::ordered_json::parse(scene);
  // Keeps the sample's first library, which comes ahead of the padding, then adds three libraries
  // of 3000 symbols, 9000 in all.
  std::vector<nlohmann::ordered_json> libraries = {doc["libraries"][0]};
  for (int i = 0; i < 3; ++i) libraries.push_back(paddingLibrary(i, 3000));
  return buildPackage(level, libraries);
}

// A package whose digest matches and whose one library is over the size limit.
std::string oversizedLibraryPackage(int level) {
  // The padding alone is as long as the limit, so the few characters around it push the library
  // over.
  return R"({"format":"velmora-package","version":1,"level":)" + std::to_string(level) +
         R"(,"libraries":[{"library":"big","pad":")" + std::string(kMaxPackageLibraryBytes, 'x') + R"("}]})";
}

TEST(PackageLoadFrames, NoFrameOfALoadCostsTheMainThreadMoreThanADisplayFrame) {
  struct Case {
    const char* name;
    std::string payload;
    bool shows;
  };
  const std::vector<Case> cases = {{"ManyLibraries", bigPackage(14), true},
                                   {"OversizedLibrary", oversizedLibraryPackage(14), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HttpsTestServer server(pki().localhost, c.payload);
    CurlDownloaderOptions o;
    o.caFile = pki().pem;
    CurlDownloader downloader(o);
    test::HostOptions options;
    options.packages = {{14, {server.url("/package"), sha256Hex(c.payload)}}};
    options.caFile = pki().pem;
    options.downloader = &downloader;
    test::ShellTestHost h(std::move(options));
    h.enterLevel(14);
    double worst = 0;
    auto deadline = std::chrono::steady_clock::now() + 60s;
    auto shown = [&] { return h.root().find("cont_mc.level14") != nullptr; };
    // Ends when the level shows, when the transfer is over, which is how the oversized case gets
    // out, or at the deadline in real time.
    while (!shown() && downloader.busy() && std::chrono::steady_clock::now() < deadline) {
      // Only the frame lies between the two readings. Work done on other threads does not count
      // towards them, so a parse moved off this thread costs it nothing here.
      double start = threadCpuMs();
      h.frames(1);
      worst = std::max(worst, threadCpuMs() - start);
      std::this_thread::sleep_for(2ms);
    }
    // The loop can end on a finished transfer before a frame has acted on it, so two more run
    // before the outcome is judged.
    h.frames(2);
    EXPECT_EQ(shown(), c.shows);
    EXPECT_FALSE(downloader.busy());
    // 1000 / 60 is about 16.7 ms, one frame at 60 per second.
    EXPECT_LT(worst, 1000.0 / 60) << "the costliest frame of the load, in ms of the main thread";
  }
}

}  // namespace
}  // namespace velmora
