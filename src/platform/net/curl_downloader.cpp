// The worker side of CurlDownloader: one easy handle per transfer, https only, peers always
// verified, bodies capped, timeouts never off.
#include "platform/net/curl_downloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace velmora {
namespace {

// Downloads run on one thread per accepted address and hand their results back only when the owner
// polls. fetchPrepared starts a worker that runs perform, optionally prepares the body, and sets a
// finished flag as its last step; poll joins such workers and calls their callbacks on the polling
// thread. Owner and worker share only the transfer record, through its abandon and finished flags.
// The two lists are touched without a lock, so fetch, cancel, poll and busy must not run
// concurrently.
constexpr std::string_view kHttps = "https://";

// State that curl's callbacks reach through their user pointer, living on perform's stack.
// CurlDownloader's member functions mean a different Transfer, the class's own record.
struct Transfer {
  std::vector<uint8_t> body;
  size_t maxBody = 0;
  bool overCap = false;
  const std::atomic<bool>* stop = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // The body never exceeds maxBody, so the subtraction cannot wrap. With a cap of 10 and 8 bytes
  // held, a chunk of 3 exceeds the 2 left and is refused whole.
  if (n > t->maxBody - t->body.size()) {
    t->overCap = true;
    return 0;  // anything but n aborts the transfer
  }
  t->body.insert(t->body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

bool hasHttpsScheme(const std::string& url) {
  if (url.size() < kHttps.size()) return false;
  for (size_t i = 0; i < kHttps.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kHttps[i]) return false;
  }
  return true;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

DownloadResult failure(uint64_t generation, std::string error) {
  DownloadResult r;
  r.generation = generation;
  r.error = std::move(error);
  return r;
}

DownloadResult perform(CURL* h, const CurlDownloaderOptions& o, const std::atomic<bool>& stop,
                       const std::string& url, uint64_t generation) {
  Transfer t;
  t.maxBody = o.maxBodyBytes;
  t.stop = &stop;
  char errorText[CURL_ERROR_SIZE] = {};

  curl_easy_reset(h);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  // hasHttpsScheme saw only the first address; this keeps a redirect from leading to plain http.
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!o.caFile.empty()) {
    // The given file is the whole trust: the system directory must not widen it.
    curl_easy_setopt(h, CURLOPT_CAINFO, o.caFile.c_str());
    curl_easy_setopt(h, CURLOPT_CAPATH, static_cast<char*>(nullptr));
  }
  // Curl reads 0 as its default connect timeout, and as no limit at all for the total, so both are
  // raised to a minimum.
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                   std::max(o.connectTimeoutMs, CurlDownloaderOptions::kMinConnectTimeoutMs));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS,
                   std::max(o.totalTimeoutMs, CurlDownloaderOptions::kMinTotalTimeoutMs));
  // Stops early when the server announces too large a size; onBody enforces the cap when no size
  // is known beforehand.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // signals cannot reach a worker thread safely
  curl_easy_setopt(h, CURLOPT_USERAGENT, "velmora/" VELMORA_VERSION);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  // Curl calls the progress function only with this off, and without it the stop flag would go
  // unnoticed.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);

  CURLcode code = curl_easy_perform(h);
  // The handle outlives errorText, so it must not keep a pointer into this stack frame.
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  // Checked before the code, since a stop surfaces as a curl error; a transfer that completed just
  // as it was stopped also counts as cancelled.
  if (stop.load()) return failure(generation, "cancelled");
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    return failure(generation, "body larger than " + std::to_string(o.maxBodyBytes) + " bytes");
  }
  if (code != CURLE_OK) {
    std::string error = curl_easy_strerror(code);
    if (errorText[0] != '\0') error += std::string(": ") + errorText;
    return failure(generation, error);
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return failure(generation, "HTTP status " + std::to_string(status));

  DownloadResult r;
  r.ok = true;
  r.body = std::move(t.body);
  r.generation = generation;
  return r;
}

}  // namespace

CurlDownloader::CurlDownloader(CurlDownloaderOptions options) : options_(std::move(options)) {
  initCurlOnce();
}

CurlDownloader::~CurlDownloader() {
  // Flag all before joining any, so the workers wind down together. A prepare already running is
  // waited for, and pending callbacks are dropped uncalled.
  for (auto& t : transfers_) t->abandon = true;
  for (auto& t : transfers_) t->worker.join();
}

void CurlDownloader::fetch(const std::string& url, uint64_t generation, Done done) {
  fetchPrepared(url, generation, std::move(done), {});
}

void CurlDownloader::fetchPrepared(const std::string& url, uint64_t generation, Done done, Prepare prepare) {
  if (!hasHttpsScheme(url)) {
    // Queued rather than reported here, so done runs from poll and not inside the caller's fetch.
    refused_.push_back({failure(generation, "only https:// addresses are fetched"), std::move(done)});
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->generation = generation;
  t->done = std::move(done);
  // Stays valid when the unique_ptr moves into transfers_, and poll and the destructor join before
  // freeing the record.
  Transfer* raw = t.get();
  t->worker = std::thread([raw, url, options = options_, prepare = std::move(prepare)] {
    Easy easy(curl_easy_init());
    raw->result = easy ? perform(easy.get(), options, raw->abandon, url, raw->generation)
                       : failure(raw->generation, "curl_easy_init failed");
    if (raw->result.ok && prepare && !raw->abandon) {
      try {
        raw->result.prepared = prepare(raw->result.body);
      } catch (...) {
        raw->result.prepared = nullptr;  // the caller prepares again and sees the error itself
      }
    }
    // Must be the last write: the release pairs with poll's acquire, making the result visible
    // there.
    raw->finished.store(true, std::memory_order_release);
  });
  transfers_.push_back(std::move(t));
}

// Only raises the flag: done is still called from poll, and with a successful result if the
// download had already completed.
void CurlDownloader::cancel(uint64_t generation) {
  for (auto& t : transfers_) {
    if (t->generation == generation) t->abandon = true;
  }
}

void CurlDownloader::poll() {
  std::deque<Finished> ready;
  ready.swap(refused_);
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& t = **it;
    if (!t.finished.load(std::memory_order_acquire)) {
      ++it;
      continue;
    }
    t.worker.join();
    ready.push_back({std::move(t.result), std::move(t.done)});
    it = transfers_.erase(it);
  }
  // Callbacks run after the loop, from a local list, so one may call fetch without disturbing the
  // iteration; an address refused then waits for the next poll.
  for (Finished& f : ready) {
    if (f.done) f.done(std::move(f.result));
  }
}

bool CurlDownloader::busy() const { return !transfers_.empty() || !refused_.empty(); }

}  // namespace velmora
