#pragma once
// A count that moves on whenever an object of kind T is made or destroyed. A thread's cache of
// "the object at this address is (or is not) a T" taken at one epoch still holds at the same
// epoch: a T there has not been destroyed since, and no T has been made there. The cache needs
// no reference to the object, so it is plain data: a thread-local with a destructor would be
// registered under the dynamic loader's lock at its first use, and so wait while another
// thread opens a library.
#include <atomic>
#include <cstdint>

namespace velmora {

template <typename T>
class LifetimeEpoch {
 public:
  static uint64_t current() { return epoch_.load(std::memory_order_acquire); }

 protected:
  LifetimeEpoch() { epoch_.fetch_add(1, std::memory_order_acq_rel); }
  LifetimeEpoch(const LifetimeEpoch&) : LifetimeEpoch() {}
  LifetimeEpoch& operator=(const LifetimeEpoch&) { return *this; }
  ~LifetimeEpoch() { epoch_.fetch_add(1, std::memory_order_acq_rel); }

 private:
  static inline std::atomic<uint64_t> epoch_{0};
};

}  // namespace velmora
