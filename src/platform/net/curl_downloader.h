#pragma once
// HTTPS downloads with libcurl on one worker thread. Requests and results cross threads only
// through the two queues under mutex_; completion callbacks run on the main thread inside
// poll(). Easy to break: calling a Done callback on the worker, or while holding mutex_ (a
// callback may fetch again).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/downloader.h"

namespace velmora {

struct CurlDownloaderOptions {
  std::string caFile;  // PEM bundle to trust instead of the system's; empty = system default
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 60'000;
  size_t maxBodyBytes = 32u << 20;
};

class CurlDownloader final : public Downloader {
 public:
  explicit CurlDownloader(CurlDownloaderOptions options = {});
  // Abandons pending requests; a transfer in progress is aborted, not awaited.
  ~CurlDownloader() override;
  CurlDownloader(const CurlDownloader&) = delete;
  CurlDownloader& operator=(const CurlDownloader&) = delete;

  void fetch(const std::string& url, uint64_t generation, Done done) override;
  void poll() override;
  bool busy() const override;

 private:
  struct Request {
    std::string url;
    uint64_t generation = 0;
    Done done;
  };
  struct Finished {
    DownloadResult result;
    Done done;
  };

  void run();

  const CurlDownloaderOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> pending_;
  std::deque<Finished> finished_;
  bool working_ = false;  // the worker holds a request taken from pending_
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace velmora
