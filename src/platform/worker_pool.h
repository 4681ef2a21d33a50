#pragma once
// A few threads, started once, that share out numbered parts of a piece of work (packing and
// painting pictures, drafting and checking a library): fresh threads per piece would cost more
// than the work (each new thread also faults in a stack and a malloc arena of its own).
//
// The rules easy to break: a part's result may depend on its number only, never on the thread
// that runs it, so that the output is the same with any number of threads; and run() may be
// called from several threads at once (urgent work is then taken first).
//
// Parts are handed out without the lock (a lock taken per part made the threads queue for it), and
// a sleeping helper takes a long while to wake on some machines (a tenth of a millisecond here, at
// times half of one), so work that comes in bursts, like reading a level, keeps the helpers awake
// for its length (`KeepAwake`).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velmora {

class WorkerPool {
 public:
  struct Batch;
  using Handle = std::shared_ptr<Batch>;

  // While one lives, helpers with nothing to do wait for work awake instead of asleep; made
  // before a burst of work begins, it also wakes them in time for its first batch.
  class KeepAwake {
   public:
    explicit KeepAwake(WorkerPool& pool);
    ~KeepAwake();
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

   private:
    WorkerPool& pool_;
  };

  explicit WorkerPool(int helpers);
  ~WorkerPool();  // waits for what was started
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The helpers and the caller of run().
  int threads() const { return static_cast<int>(helpers_.size()) + 1; }
  // Runs part(0) .. part(count - 1) on the helpers and on this thread; returns when all are done.
  void run(int count, const std::function<void(int)>& part, bool urgent = false);
  // Starts the parts on the helpers alone and returns at once; wait() ends when they are done.
  Handle start(int count, std::function<void(int)> part);
  void wait(const Handle& batch);

 private:
  Handle queue(int count, std::function<void(int)> part, bool urgent);
  // The first batch with parts not yet taken, dropping those that have none left.
  Handle next();
  // Runs parts of the batch until none is left, or (with `yieldToUrgent`) until urgent work comes.
  void drain(Batch& b, bool yieldToUrgent);
  void waitUntilDone(const Batch& b);
  void work();
  // Waits for work awake while a KeepAwake lives; false when there is none to wait for.
  bool waitAwake();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Handle> batches_;             // those that may have parts not yet taken
  std::atomic<int> queued_{0};             // batches_.size(), read without the lock
  std::atomic<unsigned> urgentQueued_{0};  // urgent batches ever queued
  std::atomic<int> unfinished_{0};         // batches with parts not yet done
  std::atomic<int> keptAwake_{0};          // KeepAwake objects alive
  int sleeping_ = 0;                       // helpers waiting on wake_
  bool closing_ = false;
  std::vector<std::thread> helpers_;  // last: they start once the rest is ready
};

// The program's helpers, started on first use and kept for the process: drafting and checking
// libraries and painting and packing pictures share them.
WorkerPool& sharedPool();

// part(0) .. part(count - 1) run on the pool until one fails (returns false or throws); those
// not yet begun then do nothing. True when every part succeeded: the quick first try of work
// whose faults a slower pass in order then names.
template <class Part>
bool runUntilFailure(WorkerPool& pool, size_t count, const Part& part) {
  std::atomic<bool> failed{false};
  pool.run(static_cast<int>(count), [&](int i) {
    if (failed.load(std::memory_order_relaxed)) return;
    try {
      if (!part(static_cast<size_t>(i))) failed = true;
    } catch (...) {
      failed = true;
    }
  });
  return !failed;
}

// make(0) .. make(count - 1) run on the pool, their results in that order. When parts throw,
// the exception of the first of them is rethrown: what making them one after the other throws.
template <class T, class Make>
std::vector<T> makeInOrder(WorkerPool& pool, size_t count, const Make& make) {
  std::vector<std::optional<T>> made(count);
  std::vector<std::exception_ptr> errors(count);
  pool.run(static_cast<int>(count), [&](int i) {
    auto k = static_cast<size_t>(i);
    try {
      made[k].emplace(make(k));
    } catch (...) {
      errors[k] = std::current_exception();
    }
  });
  std::vector<T> out;
  out.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    if (errors[k]) std::rethrow_exception(errors[k]);
    out.push_back(std::move(*made[k]));
  }
  return out;
}

}  // namespace velmora
