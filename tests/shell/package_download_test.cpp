// Level packages end to end: a package made by the package builder, served by a loopback HTTPS
// server the downloader trusts through the settings' CA file, fetched by the real downloader
// and shown in the level host of a headless game.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "https_test_server.h"
#include "platform/net/curl_downloader.h"
#include "platform/net/digest.h"
#include "shell_test_host.h"
#include "test_pki.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

struct Pki {
  test::TempDir dir;
  test::TestCa ca{"velmora-shell-test-ca"};
  test::Identity localhost = ca.issue("localhost", "DNS:localhost,IP:127.0.0.1");
  std::string pem = ca.writePem(dir.path()).string();
};

Pki& pki() {
  static Pki instance;
  return instance;
}

// Runs display frames on the virtual clock while the real download proceeds.
bool playUntil(test::ShellTestHost& h, const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    h.frames(1);
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

struct Served {
  std::string payload;
  std::string digest;
};

class PackageDownload : public testing::Test {
 protected:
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
  EXPECT_EQ(h.root().clocks().records().at(14).timeCount, 2);
  h.tap("options");
  h.wait(600);
  h.tap("optionsPanel.menuBtn");
  EXPECT_EQ(h.root().currentLabel(), "playPage");
}

TEST_F(PackageDownload, PackageOneByteOffItsDigestIsNeverShown) {
  std::string payload = test::samplePackage(14);
  std::string digest = sha256Hex(payload);
  payload[payload.size() / 2] ^= 1;
  start({payload, digest});
  test::ShellTestHost& h = *host_;
  ASSERT_TRUE(playUntil(h, [&] { return !downloader_->busy(); }));
  h.frames(2);
  EXPECT_TRUE(h.root().child("loader_mc")->visible());
  EXPECT_TRUE(h.root().child("cont_mc")->children().empty());
  h.wait(2000);
  EXPECT_EQ(h.root().clocks().records().at(14).timeCount, 0);
  h.tap("options");
  h.wait(600);
  h.tap("optionsPanel.levelSelectBtn");
  EXPECT_EQ(h.root().currentLabel(), "levelpage");
}

TEST(PackageDownloadChoice, LeavingAStalledLevelLetsTheNextOneLoadAtOnce) {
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
  ASSERT_TRUE(playUntil(
      h, [&] { return server.stalled() == 1; }, 10s));

  h.root().gotoPage("levelpage");
  h.enterLevel(15);
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(playUntil(
      h, [&] { return h.root().find("cont_mc.level15") != nullptr; }, 10s));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  // Level 14's transfer was cancelled on leaving, not left to run out its timeout.
  ASSERT_TRUE(playUntil(
      h, [&] { return !downloader.busy(); }, 5s));
}

}  // namespace
}  // namespace velmora
