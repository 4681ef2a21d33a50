#pragma once
// A few threads, started once, that share out numbered parts of a piece of work (packing and
// painting pictures, drafting and checking a library): fresh threads per piece would cost more
// than the work (each new thread also faults in a stack and a malloc arena of its own).
//
// The rules easy to break: a part's result may depend on its number only, never on the thread
// that runs it, so that the output is the same with any number of threads; and run() may be
// called from several threads at once (urgent work is then taken first).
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
  // Runs one part of the batch under `lock` (released meanwhile); false when none is left.
  bool runOne(Batch& b, std::unique_lock<std::mutex>& lock);
  void work();

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Handle> batches_;  // those with parts not yet taken
  int unfinished_ = 0;          // batches with parts not yet done
  bool closing_ = false;
  std::vector<std::thread> helpers_;  // last: they start once the rest is ready
};

// The program's helpers, started on first use and kept for the process: drafting and checking
// libraries and painting and packing pictures share them.
WorkerPool& sharedPool();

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
