#include "platform/node_pool.h"

#include <array>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELMORA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELMORA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELMORA_POISON(p, n) ((void)(p), (void)(n))
#define VELMORA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace velmora::node_pool {

namespace {

constexpr size_t kStep = 16;           // block sizes are multiples of this
constexpr size_t kLargest = 1024;      // larger requests go to the heap as they are
constexpr size_t kKeptPerSize = 4096;  // blocks kept of one size; the rest go back to the heap

size_t rounded(size_t bytes) { return (bytes + kStep - 1) / kStep * kStep; }

// The freed blocks of one thread, by size. The lists live apart from the blocks, so that a
// block waiting here can be marked unreadable for the address checker.
struct Pool {
  std::array<std::vector<void*>, kLargest / kStep + 1> free;
  ~Pool();
};

// Set when the thread's pool has gone (at thread exit): blocks freed later go to the heap.
thread_local bool gone = false;
thread_local Pool pool;

Pool::~Pool() {
  gone = true;
  for (size_t i = 0; i < free.size(); ++i) {
    for (void* block : free[i]) {
      VELMORA_UNPOISON(block, i * kStep);
      ::operator delete(block);
    }
  }
}

}  // namespace

void* take(size_t bytes) {
  size_t size = rounded(bytes);
  if (size > kLargest || gone) return ::operator new(size);
  std::vector<void*>& list = pool.free[size / kStep];
  if (list.empty()) return ::operator new(size);
  void* block = list.back();
  list.pop_back();
  VELMORA_UNPOISON(block, size);
  return block;
}

void give(void* block, size_t bytes) noexcept {
  size_t size = rounded(bytes);
  if (size > kLargest || gone) return ::operator delete(block);
  std::vector<void*>& list = pool.free[size / kStep];
  if (list.size() >= kKeptPerSize) return ::operator delete(block);
  try {
    list.push_back(block);
  } catch (...) {
    return ::operator delete(block);
  }
  VELMORA_POISON(block, size);
}

}  // namespace velmora::node_pool
