#pragma once
// A thread of its own that runs the tasks posted to it one after another, in the order posted.
// The rule easy to break: its end runs every task still queued before the thread stops, so a
// task may rely on what it captured living until then.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora {

class SerialWorker {
 public:
  SerialWorker();
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  void post(std::function<void()> task);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool closing_ = false;
  std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace velmora
