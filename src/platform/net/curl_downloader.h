#pragma once
// HTTPS downloads with libcurl, each transfer on a worker thread of its own, so that a stalled
// server delays nothing but its own request. A worker touches only its own Transfer and
// publishes the result by setting `finished`; everything else, completion callbacks included,
// runs on the main thread inside poll(). Easy to break: calling a Done callback on a worker,
// or reading a Transfer's result before its `finished` is set.
#include <atomic>
#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/downloader.h"

namespace velmora {

struct CurlDownloaderOptions {
  // Timeouts below these are raised to them: libcurl reads 0 as "no timeout".
  static constexpr long kMinConnectTimeoutMs = 100;
  static constexpr long kMinTotalTimeoutMs = 1'000;

  std::string caFile;  // PEM bundle to trust instead of the system's; empty = system default
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 60'000;
  size_t maxBodyBytes = 32u << 20;
};

class CurlDownloader final : public Downloader {
 public:
  explicit CurlDownloader(CurlDownloaderOptions options = {});
  // Abandons every request; transfers in progress are aborted, not waited out.
  ~CurlDownloader() override;
  CurlDownloader(const CurlDownloader&) = delete;
  CurlDownloader& operator=(const CurlDownloader&) = delete;

  void fetch(const std::string& url, uint64_t generation, Done done) override;
  void fetchPrepared(const std::string& url, uint64_t generation, Done done, Prepare prepare) override;
  void cancel(uint64_t generation) override;
  void poll() override;
  bool busy() const override;

 private:
  struct Transfer {
    uint64_t generation = 0;
    Done done;
    DownloadResult result;             // written by the worker before it sets `finished`
    std::atomic<bool> abandon{false};  // set by cancel() or the destructor; read by the worker
    std::atomic<bool> finished{false};
    std::thread worker;
  };
  struct Finished {
    DownloadResult result;
    Done done;
  };

  const CurlDownloaderOptions options_;
  std::deque<Finished> refused_;  // never started (not https), delivered at the next poll
  std::list<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace velmora
