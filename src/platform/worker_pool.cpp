#include "platform/worker_pool.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// Waiting awake, turn after turn: now and then the processor is offered to whatever else is
// waiting for it, so that on a busy machine the threads waiting awake do not hold up the work.
class Spin {
 public:
  void turn() {
    if (++turns_ % 64 == 0) {
      std::this_thread::yield();
      return;
    }
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();  // lets the other thread of the core run meanwhile
#endif
  }

 private:
  unsigned turns_ = 0;
};

}  // namespace

struct WorkerPool::Batch {
  std::function<void(int)> part;
  int count = 0;
  std::atomic<int> next{0};  // the next part to take; at or past count once all are taken
  std::atomic<int> done{0};
};

WorkerPool::KeepAwake::KeepAwake(WorkerPool& pool) : pool_(pool) {
  if (pool_.keptAwake_.fetch_add(1) > 0) return;
  bool anyAsleep;
  {
    std::lock_guard lock(pool_.mutex_);
    anyAsleep = pool_.sleeping_ > 0;
  }
  if (anyAsleep) pool_.wake_.notify_all();
}

WorkerPool::KeepAwake::~KeepAwake() { pool_.keptAwake_.fetch_sub(1); }

WorkerPool::WorkerPool(int helpers) {
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  for (int n = unfinished_.load(); n > 0; n = unfinished_.load()) unfinished_.wait(n);
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (auto& h : helpers_) h.join();
}

WorkerPool::Handle WorkerPool::queue(int count, std::function<void(int)> part, bool urgent) {
  auto b = std::make_shared<Batch>();
  b->part = std::move(part), b->count = std::max(count, 0);
  if (b->count == 0) return b;
  bool anyAsleep;
  {
    std::lock_guard lock(mutex_);
    urgent ? batches_.push_front(b) : batches_.push_back(b);
    queued_.store(static_cast<int>(batches_.size()));
    if (urgent) urgentQueued_.fetch_add(1);
    unfinished_.fetch_add(1);
    anyAsleep = sleeping_ > 0;
  }
  // Helpers waiting awake see the batch without a system call.
  if (anyAsleep) wake_.notify_all();
  return b;
}

WorkerPool::Handle WorkerPool::next() {
  std::lock_guard lock(mutex_);
  while (!batches_.empty() && batches_.front()->next.load() >= batches_.front()->count) batches_.pop_front();
  // Batches drained by their own callers can be left behind the first; they go when they come first.
  queued_.store(static_cast<int>(batches_.size()));
  return batches_.empty() ? nullptr : batches_.front();
}

void WorkerPool::drain(Batch& b, bool yieldToUrgent) {
  unsigned urgent = urgentQueued_.load();
  for (;;) {
    int i = b.next.fetch_add(1);
    if (i >= b.count) return;
    b.part(i);
    if (b.done.fetch_add(1) + 1 == b.count) {
      b.done.notify_all();
      if (unfinished_.fetch_sub(1) == 1) unfinished_.notify_all();
      return;
    }
    if (yieldToUrgent && urgentQueued_.load() != urgent) return;
  }
}

void WorkerPool::waitUntilDone(const Batch& b) {
  // In a burst the last parts end soon, and waking from a sleep would cost more than they take.
  for (Spin spin; keptAwake_.load(std::memory_order_relaxed) > 0 && b.done.load() < b.count;) spin.turn();
  for (int d = b.done.load(); d < b.count; d = b.done.load()) b.done.wait(d);
}

void WorkerPool::run(int count, const std::function<void(int)>& part, bool urgent) {
  Handle b = queue(count, part, urgent);
  drain(*b, false);
  waitUntilDone(*b);
}

WorkerPool::Handle WorkerPool::start(int count, std::function<void(int)> part) {
  if (helpers_.empty()) {  // nobody else would run it
    Handle b = queue(0, part, false);
    for (int i = 0; i < count; ++i) part(i);
    return b;
  }
  return queue(count, std::move(part), false);
}

void WorkerPool::wait(const Handle& batch) {
  // Helping is quicker than waiting for a helper to get round to it.
  drain(*batch, false);
  waitUntilDone(*batch);
}

bool WorkerPool::waitAwake() {
  for (Spin spin; keptAwake_.load(std::memory_order_relaxed) > 0; spin.turn()) {
    if (queued_.load(std::memory_order_relaxed) > 0) return true;
  }
  return false;
}

void WorkerPool::work() {
  for (;;) {
    if (Handle b = next()) {
      drain(*b, true);
      continue;
    }
    if (waitAwake()) continue;
    std::unique_lock lock(mutex_);
    ++sleeping_;
    wake_.wait(lock, [this] { return closing_ || !batches_.empty() || keptAwake_.load() > 0; });
    --sleeping_;
    if (closing_ && batches_.empty()) return;
  }
}

WorkerPool& sharedPool() {
  // Never destroyed: a thread may still be reading ahead while the process ends.
  static WorkerPool* pool =
      new WorkerPool(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) - 1);
  return *pool;
}

}  // namespace velmora
