#include "platform/node_pool.h"

#include <pthread.h>

#include <cstdint>
#include <cstdlib>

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

constexpr size_t kStep = 16;             // block sizes are multiples of this
constexpr size_t kLargest = 1024;        // larger requests go to the heap as they are
constexpr uint32_t kKeptPerSize = 4096;  // blocks kept of one size; the rest go back to the heap
constexpr size_t kSizes = kLargest / kStep + 1;

// A free block holds the link to the next one of its list; the rest of it is marked unreadable
// for the address checker while it waits.
struct FreeBlock {
  FreeBlock* next;
};

size_t classOf(size_t bytes) { return bytes ? (bytes + kStep - 1) / kStep : 1; }

// The thread's free blocks by size class. Plain data, so that reaching it costs nothing more
// than a thread's own variable, and so that a thread's first use registers nothing: a C++
// thread-exit destructor is registered under the dynamic loader's lock, which a library being
// opened on another thread holds throughout (the drawing module, for several milliseconds at start).
// The lists are emptied at thread exit through a thread-specific key instead, which a thread's
// first kept block arms.
struct Lists {
  FreeBlock* head[kSizes];
  uint32_t count[kSizes];
  bool armed;  // the key is set for this thread
  bool gone;   // the thread is exiting: blocks go straight to the heap
};
thread_local Lists lists;

void emptyLists(void*) {
  lists.gone = true;
  for (size_t c = 0; c < kSizes; ++c) {
    while (FreeBlock* b = lists.head[c]) {
      VELMORA_UNPOISON(b, c * kStep);
      lists.head[c] = b->next;
      ::operator delete(b);
    }
    lists.count[c] = 0;
  }
}

// Made once for the process and never deleted: a thread may exit while the process ends.
pthread_key_t exitKey() {
  static const pthread_key_t key = [] {
    pthread_key_t k;
    if (pthread_key_create(&k, emptyLists) != 0) std::abort();
    return k;
  }();
  return key;
}

// The main thread's lists are not emptied when the process exits (thread-specific keys are
// only run for threads that end before it): what they hold is the process's to give back.
void armExit() {
  lists.armed = true;
  pthread_setspecific(exitKey(), &lists);
}

}  // namespace

void* take(size_t bytes) {
  size_t c = classOf(bytes);
  if (c >= kSizes || !lists.head[c]) {
    const size_t rounded = c * kStep;  // a block of its class, which give() may keep
    return ::operator new(rounded);
  }
  FreeBlock* b = lists.head[c];
  VELMORA_UNPOISON(b, c * kStep);
  lists.head[c] = b->next;
  --lists.count[c];
  return b;
}

void give(void* block, size_t bytes) noexcept {
  size_t c = classOf(bytes);
  if (c >= kSizes || lists.gone || lists.count[c] >= kKeptPerSize) return ::operator delete(block);
  if (!lists.armed) armExit();
  auto* b = static_cast<FreeBlock*>(block);
  b->next = lists.head[c];
  lists.head[c] = b;
  ++lists.count[c];
  VELMORA_POISON(reinterpret_cast<char*>(b) + sizeof(FreeBlock), c * kStep - sizeof(FreeBlock));
}

}  // namespace velmora::node_pool
