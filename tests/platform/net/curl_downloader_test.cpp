/*
 * Runs CurlDownloader against a loopback HTTPS server, using certificates made at run time, and
 * checks both good transfers and the ways one can fail. A typical test starts a server, points a
 * downloader at a CA file, calls fetch and then polls, because results reach their callbacks
 * through poll() and not from fetch(). The generation number given to fetch comes back in the
 * result, which lets GenerationGate tell a wanted result from an outdated one. Certificates are
 * shared through pki(), while servers and downloaders are built per test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "https_test_server.h"
#include "platform/net/curl_downloader.h"
#include "platform/net/digest.h"
#include "platform/net/package.h"
#include "platform/services/generation_gate.h"
#include "scratch_dir.h"
#include "test_pki.h"

using namespace velmora;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Made once: key generation is the slow part of these tests.
struct Pki {
  // Members initialise in declaration order: the directory and both CAs must come before the
  // identities and PEM files made from them.
  test::ScratchDir dir;
  test::TestCa trusted{"velmora-test-ca"};
  test::TestCa stranger{"stranger-ca"};
  test::Identity localhost = trusted.issue("localhost", "DNS:localhost,IP:127.0.0.1");
  // Signed by the trusted CA, so the name is the only thing wrong with it when a client connects
  // to localhost.
  test::Identity otherHost = trusted.issue("other.example", "DNS:other.example");
  std::string trustedPem = trusted.writePem(dir.path()).string();
  std::string strangerPem = stranger.writePem(dir.path()).string();
};

// The static is built at the first call, so its cost is paid once, and the references handed out
// stay valid until the program exits.
Pki& pki() {
  static Pki instance;
  return instance;
}

std::string packagePayload() {
  return buildPackage(15, {nlohmann::ordered_json::object({{"scene", "s25"}, {"frames", {1, 2, 3}}})});
}

// Both timeouts lie below pump's default of 15 s, so the downloader's own limit is due before the
// test stops waiting.
CurlDownloaderOptions trusting(const std::string& caFile) {
  CurlDownloaderOptions o;
  o.caFile = caFile;
  o.connectTimeoutMs = 5'000;
  o.totalTimeoutMs = 10'000;
  return o;
}

// Polls like the main loop does, until `until` holds or the time runs out.
bool pump(Downloader& d, const std::function<bool()>& until, std::chrono::milliseconds limit = 15s) {
  auto deadline = Clock::now() + limit;
  // The condition is tested before the clock, so one that already holds succeeds without a poll,
  // and false means the time ran out first.
  while (!until()) {
    if (Clock::now() > deadline) return false;
    d.poll();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

std::optional<DownloadResult> fetchOne(Downloader& d, const std::string& url, uint64_t generation) {
  std::optional<DownloadResult> got;
  d.fetch(url, generation, [&got](DownloadResult r) { got = std::move(r); });
  // The return value of pump can be ignored: an empty optional already tells the caller that no
  // completion came.
  pump(d, [&] { return got.has_value(); });
  return got;
}

}  // namespace

TEST(Download, RightBytesArriveAndMatchTheirDigest) {
  std::string payload = packagePayload();
  std::string shipped = sha256Hex(payload);
  test::HttpsTestServer server(pki().localhost, payload);
  CurlDownloader downloader(trusting(pki().trustedPem));

  std::optional<DownloadResult> r = fetchOne(downloader, server.url("/package"), 7);
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->ok) << r->error;
  EXPECT_EQ(r->generation, 7u);
  EXPECT_EQ(std::string(r->body.begin(), r->body.end()), payload);
  EXPECT_TRUE(digestMatches(r->body, shipped));
  std::optional<nlohmann::json> doc = verifyPackage(r->body, shipped);
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["level"], 15);
  EXPECT_FALSE(downloader.busy());
}

TEST(Download, OneFlippedByteIsRefusedByTheDigest) {
  std::string payload = packagePayload();
  std::string shipped = sha256Hex(payload);
  std::string served = payload;
  // Flipping this bit turns 's' (0x73) into 'S' (0x53). Length and JSON syntax stay intact, so
  // only the digest, taken from the unchanged payload, can show the difference.
  served[served.find("s25")] ^= 0x20;
  test::HttpsTestServer server(pki().localhost, served);
  CurlDownloader downloader(trusting(pki().trustedPem));

  std::optional<DownloadResult> r = fetchOne(downloader, server.url("/package"), 1);
  // The transfer itself must succeed: TLS and HTTP see nothing wrong with the altered byte, and
  // the refusal belongs to the digest checks below.
  ASSERT_TRUE(r && r->ok) << (r ? r->error : "no completion");
  EXPECT_FALSE(digestMatches(r->body, shipped));
  EXPECT_FALSE(verifyPackage(r->body, shipped));
}

// The defaults describe an ordinary download from the right host, and each row overrides what its
// failure needs. Designated initialisers must follow the order of these fields.
struct FailureCase {
  const char* name;
  std::string errorHas;  // the failure must be this one, not any
  bool otherHostCert = false;
  bool strangerCa = false;
  std::string path = "/package";
  std::string scheme = "https";
  long totalTimeoutMs = 10'000;
  size_t maxBodyBytes = 32u << 20;
  std::chrono::milliseconds within = 8s;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. Failures then show the case name instead of a raw dump of bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DownloadFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(DownloadFailure, IsDeliveredAsFailureInBoundedTime) {
  const FailureCase& c = GetParam();
  test::HttpsTestServer server(c.otherHostCert ? pki().otherHost : pki().localhost, packagePayload());
  CurlDownloaderOptions options = trusting(c.strangerCa ? pki().strangerPem : pki().trustedPem);
  options.totalTimeoutMs = c.totalTimeoutMs;
  options.maxBodyBytes = c.maxBodyBytes;
  CurlDownloader downloader(options);

  auto start = Clock::now();
  std::optional<DownloadResult> r = fetchOne(downloader, server.url(c.path, c.scheme), 42);
  auto took = Clock::now() - start;
  ASSERT_TRUE(r) << "no completion";
  EXPECT_FALSE(r->ok);
  EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << r->error;
  // In the over-cap cases part of the body may already have arrived; a failed result must not hand
  // it on.
  EXPECT_TRUE(r->body.empty());
  EXPECT_EQ(r->generation, 42u);
  EXPECT_LT(took, c.within);
  EXPECT_FALSE(downloader.busy());
}

// "/stall" holds its answer for up to 30 s, so ending within 3 or 4 s shows that the client gave
// up by itself. libcurl takes a total timeout of 0 as no limit, yet that row still demands a
// timeout. Both "/big" routes send 64 KiB against a cap of 1024 bytes: one declares its length up
// front, the other can only be caught while it streams.
INSTANTIATE_TEST_SUITE_P(
    Download, DownloadFailure,
    testing::Values(
        FailureCase{.name = "UnknownCa", .errorHas = "certificate", .strangerCa = true},
        FailureCase{.name = "WrongHostName", .errorHas = "host name", .otherHostCert = true},
        FailureCase{.name = "NotFound", .errorHas = "404", .path = "/missing"},
        FailureCase{.name = "StallPastTotalTimeout",
                    .errorHas = "Timeout",
                    .path = "/stall",
                    .totalTimeoutMs = 500,
                    .within = 3s},
        FailureCase{.name = "ZeroTotalTimeoutStillEndsAStall",
                    .errorHas = "Timeout",
                    .path = "/stall",
                    .totalTimeoutMs = 0,
                    .within = 4s},
        FailureCase{
            .name = "DeclaredBodyOverCap", .errorHas = "larger", .path = "/big", .maxBodyBytes = 1024},
        FailureCase{
            .name = "StreamedBodyOverCap", .errorHas = "larger", .path = "/big-stream", .maxBodyBytes = 1024},
        FailureCase{.name = "PlainHttp", .errorHas = "https://", .scheme = "http"},
        FailureCase{.name = "RedirectToPlainHttp", .errorHas = "protocol", .path = "/to-http"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Download, CompletionsArriveOnlyThroughPoll) {
  CurlDownloader downloader(trusting(pki().trustedPem));
  bool delivered = false;
  downloader.fetch("ftp://localhost/package", 3, [&](DownloadResult r) {
    delivered = true;
    EXPECT_FALSE(r.ok);
  });
  // Leaves time for a completion to arrive wrongly from elsewhere. Even a URL refused for its
  // scheme has to wait for poll(), and busy() stays true until then.
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(delivered);
  EXPECT_TRUE(downloader.busy());
  downloader.poll();
  EXPECT_TRUE(delivered);
  EXPECT_FALSE(downloader.busy());
}

TEST(Download, StaleGenerationIsDroppedByTheGate) {
  test::HttpsTestServer server(pki().localhost, packagePayload());
  CurlDownloader downloader(trusting(pki().trustedPem));
  GenerationGate gate;
  std::vector<uint64_t> accepted;
  int completions = 0;
  // Counts each completion but records only those still current, so the test can tell a dropped
  // result from one that never came.
  auto done = [&](DownloadResult r) {
    ++completions;
    if (gate.current(r.generation) && r.ok) accepted.push_back(r.generation);
  };

  uint64_t first = gate.next();
  downloader.fetch(server.url("/package"), first, done);
  uint64_t second = gate.next();  // the player chose another level meanwhile
  downloader.fetch(server.url("/package"), second, done);
  ASSERT_TRUE(pump(downloader, [&] { return completions == 2; }));
  // The two downloads may finish in either order; the first is stale both ways, because the gate
  // moved on before any poll. The braces make a one-element list, not a vector of that size.
  EXPECT_EQ(accepted, std::vector<uint64_t>{second});

  gate.next();  // the player left the page before this one finished
  // Reuses a generation that was accepted earlier: after the extra next() the same number is
  // stale, so the completion is counted but not recorded.
  downloader.fetch(server.url("/package"), second, done);
  ASSERT_TRUE(pump(downloader, [&] { return completions == 3; }));
  EXPECT_EQ(accepted.size(), 1u);
}

TEST(Download, DestructionDoesNotWaitForAStalledServer) {
  test::HttpsTestServer server(pki().localhost, packagePayload());
  bool delivered = false;
  auto downloader = std::make_unique<CurlDownloader>(trusting(pki().trustedPem));
  downloader->fetch(server.url("/stall"), 1, [&](DownloadResult) { delivered = true; });
  downloader->fetch(server.url("/package"), 2, [&](DownloadResult) { delivered = true; });
  // Waits until the server has counted the request, so the downloader is destroyed with a transfer
  // truly in progress and not before it connected.
  auto deadline = Clock::now() + 10s;
  while (server.stalled() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(server.stalled(), 1);

  auto start = Clock::now();
  downloader.reset();
  // Two seconds is well below the 10 s total timeout and the 30 s stall, so waiting for either
  // would fail here.
  EXPECT_LT(Clock::now() - start, 2s);
  // No poll() ran, so neither callback may fire, not even for "/package", which may have finished
  // by now.
  EXPECT_FALSE(delivered);
}

TEST(Download, ALaterRequestNeverWaitsOnAStalledOne) {
  test::HttpsTestServer server(pki().localhost, packagePayload());
  CurlDownloader downloader(trusting(pki().trustedPem));
  std::optional<DownloadResult> stalled;
  downloader.fetch(server.url("/stall"), 1, [&](DownloadResult r) { stalled = std::move(r); });
  auto deadline = Clock::now() + 10s;
  while (server.stalled() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(server.stalled(), 1);

  // The stalled request holds its connection throughout; a downloader that ran requests one after
  // another would miss the 3 s limit below.
  auto start = Clock::now();
  std::optional<DownloadResult> later = fetchOne(downloader, server.url("/package"), 2);
  ASSERT_TRUE(later);
  EXPECT_TRUE(later->ok) << later->error;
  EXPECT_LT(Clock::now() - start, 3s);
  EXPECT_FALSE(stalled);

  // Cancelling the stalled one ends it soon, as a failure delivered through poll.
  start = Clock::now();
  // Requests are cancelled by generation. This has to happen before the stalled request reaches
  // its 10 s total timeout, or its error would not be "cancelled".
  downloader.cancel(1);
  ASSERT_TRUE(pump(
      downloader, [&] { return stalled.has_value(); }, 5s));
  EXPECT_FALSE(stalled->ok);
  EXPECT_EQ(stalled->error, "cancelled");
  EXPECT_EQ(stalled->generation, 1u);
  EXPECT_LT(Clock::now() - start, 3s);
  EXPECT_FALSE(downloader.busy());
}
