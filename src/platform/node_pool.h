#pragma once
// Storage for display objects made and dropped by the hundred: every frame change of a view
// drops the placed objects of the frame it leaves and makes those of the frame it enters, all
// of a few sizes, with their lists of children and listeners, their data fields and the
// listeners its scripts give them. The general heap keeps only a handful of freed blocks of one
// size at hand and sorts the rest into its bins, at a cost many times that of taking a block
// back; here each thread keeps the blocks it freed, by size, and hands them out again.
//
// The rule that is easy to break: a block goes back to the pool of the thread that frees it,
// which may not be the one that took it; each pool only ever touches its own thread's lists.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace velmora {

namespace node_pool {
void* take(size_t bytes);
void give(void* block, size_t bytes) noexcept;
}  // namespace node_pool

template <class T>
struct NodeAllocator {
  using value_type = T;
  NodeAllocator() = default;
  template <class U>
  NodeAllocator(const NodeAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(node_pool::take(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { node_pool::give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const NodeAllocator<U>&) const noexcept {
    return true;
  }
};

// make_shared for display objects: the object and its count in one block of the pool.
template <class T, class... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
  return std::allocate_shared<T>(NodeAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace velmora
