#pragma once
// The one scheduler of the runtime: one-shot delays and repeating intervals on a clock in
// milliseconds.
//
// Delays are never cancelled: they belong to the runtime, not to any node, and still fall due
// after the object that asked for them has left. A 0 ms delay runs after the current handler
// has returned. Tasks due at the same time run in the order they were scheduled. Intervals
// may name an owner; an owned interval stops when its owner leaves the stage.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

class DisplayObject;

class Scheduler {
 public:
  using Task = std::function<void()>;

  int64_t now() const { return now_; }

  void delay(int64_t ms, Task task);
  // First tick one interval after the start. Ids are unique and never 0.
  int setInterval(int64_t ms, Task task, const DisplayObject* owner = nullptr);
  void clearInterval(int id);  // 0 or an id already cleared: nothing happens
  bool intervalActive(int id) const { return intervals_.count(id) != 0; }
  // The owner of an active interval; null for an unowned or inactive one.
  const DisplayObject* intervalOwner(int id) const {
    auto it = intervals_.find(id);
    return it == intervals_.end() ? nullptr : it->second.owner;
  }
  size_t activeIntervals() const { return intervals_.size(); }
  size_t pendingDelays() const;

  // Clears the intervals owned by this object (it is leaving the stage).
  void ownerLeft(const DisplayObject* owner);

  // The due time of the earliest pending task.
  std::optional<int64_t> nextDue() const;
  // Runs the earliest task due at or before `until`, moving the clock to its due time.
  bool runNext(int64_t until);
  // Runs every task due at or before `until` (including those they schedule for then).
  void runDue(int64_t until);
  void setNow(int64_t t) { now_ = std::max(now_, t); }

 private:
  struct Entry {
    int64_t due;
    uint64_t seq;
    int interval;  // 0: a one-shot delay
  };
  struct Interval {
    int64_t period;
    Task task;
    const DisplayObject* owner;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  void push(int64_t due, int interval, Task task);
  void forget(std::map<int, Interval>::iterator it);

  int64_t now_ = 0;
  uint64_t seq_ = 0;
  int nextId_ = 1;
  mutable std::vector<Entry> heap_;
  std::map<uint64_t, Task> delayTasks_;  // seq -> task of a one-shot delay
  std::map<int, Interval> intervals_;
  // Active owned intervals by owner: every object that leaves the stage asks, few own any.
  std::map<const DisplayObject*, size_t> owned_;
};

}  // namespace velmora
