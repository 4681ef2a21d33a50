/*
 * Keeps one-time delays and repeating intervals in a single heap of due times, while their tasks
 * sit in maps beside it. runNext() takes the front entry, moves the clock to it and runs its task;
 * runDue() repeats that up to a given time. Clearing an interval removes it from the map and
 * leaves its heap entry to be skipped later.
 */
#include "platform/scheduler.h"

#include <algorithm>

namespace velmora {

void Scheduler::push(int64_t due, int interval, Task task) {
  uint64_t seq = seq_++;
  // Interval 0 marks a one-time delay, whose task is found by seq; an interval's task stays in
  // intervals_ under its id.
  if (!interval) delayTasks_.emplace(seq, std::move(task));
  heap_.push_back({due, seq, interval});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::delay(int64_t ms, Task task) { push(now_ + std::max<int64_t>(0, ms), 0, std::move(task)); }

int Scheduler::setInterval(int64_t ms, Task task, const DisplayObject* owner) {
  int id = nextId_++;
  if (nextId_ <= 0) nextId_ = 1;
  // At least 1 ms: with a period of 0 a tick would be due again at once and runDue() would never
  // end.
  int64_t period = std::max<int64_t>(1, ms);
  intervals_.emplace(id, Interval{period, std::move(task), owner});
  if (owner) ++owned_[owner];
  push(now_ + period, id, {});
  return id;
}

void Scheduler::forget(std::map<int, Interval>::iterator it) {
  if (const DisplayObject* owner = it->second.owner) {
    auto o = owned_.find(owner);
    if (--o->second == 0) owned_.erase(o);
  }
  intervals_.erase(it);
}

void Scheduler::clearInterval(int id) {
  auto it = intervals_.find(id);
  if (it != intervals_.end()) forget(it);
}

size_t Scheduler::pendingDelays() const { return delayTasks_.size(); }

void Scheduler::ownerLeft(const DisplayObject* owner) {
  // The per-owner count spares a scan of all intervals when this owner has none.
  if (!owner || !owned_.count(owner)) return;
  for (auto it = intervals_.begin(); it != intervals_.end();) {
    // Step on before forget() erases the entry, which would invalidate the iterator.
    auto here = it++;
    if (here->second.owner == owner) forget(here);
  }
}

std::optional<int64_t> Scheduler::nextDue() const {
  // Heap entries of cleared intervals are dropped lazily; they never run.
  while (!heap_.empty()) {
    const Entry& top = heap_.front();
    if (!top.interval || intervals_.count(top.interval)) return top.due;
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
  }
  return std::nullopt;
}

bool Scheduler::runNext(int64_t until) {
  while (!heap_.empty()) {
    Entry top = heap_.front();
    if (top.interval && !intervals_.count(top.interval)) {
      std::pop_heap(heap_.begin(), heap_.end(), Later{});
      heap_.pop_back();
      continue;
    }
    if (top.due > until) return false;
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
    // A task that runs late must not turn the clock back.
    now_ = std::max(now_, top.due);
    if (!top.interval) {
      auto it = delayTasks_.find(top.seq);
      // Taken out of the map first, so pendingDelays() no longer counts a delay that is running.
      Task task = std::move(it->second);
      delayTasks_.erase(it);
      task();
    } else {
      auto it = intervals_.find(top.interval);
      // Reschedule first so that the tick may clear its own interval.
      push(top.due + it->second.period, top.interval, {});
      Task task = it->second.task;  // a copy: the tick may clear the interval
      task();
    }
    return true;
  }
  return false;
}

void Scheduler::runDue(int64_t until) {
  // Tasks queued by a running task also run here if they fall due by `until`.
  while (runNext(until)) {
  }
  setNow(until);
}

}  // namespace velmora
