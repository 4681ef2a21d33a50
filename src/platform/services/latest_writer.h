#pragma once
// Writes snapshots on one worker thread so that the caller never waits for the disk.
// Only the newest snapshot waits: one submitted while another waits replaces it, so a write
// never follows a newer one. The destructor writes the newest snapshot before it returns.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace velmora {

class LatestWriter {
 public:
  // Runs on the worker, one snapshot at a time; returns whether the write succeeded.
  using Write = std::function<bool(const std::string&)>;

  explicit LatestWriter(Write write);
  ~LatestWriter();
  LatestWriter(const LatestWriter&) = delete;
  LatestWriter& operator=(const LatestWriter&) = delete;

  void submit(std::string snapshot);
  // Blocks until nothing waits or runs; the outcome of the last write.
  bool wait();

 private:
  void run();

  Write write_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  bool lastOk_ = true;
  std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace velmora
