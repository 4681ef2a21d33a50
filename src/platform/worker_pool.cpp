#include "platform/worker_pool.h"

#include <algorithm>
#include <utility>

namespace velmora {

struct WorkerPool::Batch {
  std::function<void(int)> part;
  int count = 0;
  int next = 0;  // the next part to take
  int done = 0;
};

WorkerPool::WorkerPool(int helpers) {
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return unfinished_ == 0; });
    closing_ = true;
  }
  wake_.notify_all();
  for (auto& h : helpers_) h.join();
}

WorkerPool::Handle WorkerPool::queue(int count, std::function<void(int)> part, bool urgent) {
  auto b = std::make_shared<Batch>();
  b->part = std::move(part), b->count = std::max(count, 0);
  {
    std::lock_guard lock(mutex_);
    if (b->count > 0) {
      urgent ? batches_.push_front(b) : batches_.push_back(b);
      ++unfinished_;
    }
  }
  wake_.notify_all();
  return b;
}

bool WorkerPool::runOne(Batch& b, std::unique_lock<std::mutex>& lock) {
  if (b.next >= b.count) return false;
  int i = b.next++;
  if (b.next == b.count)
    batches_.erase(
        std::find_if(batches_.begin(), batches_.end(), [&b](const Handle& h) { return h.get() == &b; }));
  lock.unlock();
  b.part(i);
  lock.lock();
  if (++b.done == b.count) {
    --unfinished_;
    finished_.notify_all();
  }
  return true;
}

void WorkerPool::run(int count, const std::function<void(int)>& part, bool urgent) {
  Handle b = queue(count, part, urgent);
  std::unique_lock lock(mutex_);
  while (runOne(*b, lock)) {
  }
  finished_.wait(lock, [&b] { return b->done == b->count; });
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
  std::unique_lock lock(mutex_);
  // Helping is quicker than waiting for a helper to get round to it.
  while (runOne(*batch, lock)) {
  }
  finished_.wait(lock, [&batch] { return batch->done == batch->count; });
}

void WorkerPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closing_ || !batches_.empty(); });
    if (batches_.empty()) return;
    Handle b = batches_.front();
    runOne(*b, lock);
  }
}

WorkerPool& sharedPool() {
  // Never destroyed: a thread may still be reading ahead while the process ends.
  static WorkerPool* pool =
      new WorkerPool(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) - 1);
  return *pool;
}

}  // namespace velmora
