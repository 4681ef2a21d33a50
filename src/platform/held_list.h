#pragma once
// A short list of held references (shared pointers) taken as a snapshot before callbacks run:
// the first N live on the stack, the rest on the heap. The tree's walks and dispatches take
// such a snapshot at every node, and nearly every one is short.
//
// The rule that is easy to break: entries are released in order, first to last, when the list
// goes, as a vector's would be (a release may run a destructor that the caller can observe).
#include <array>
#include <cstddef>
#include <vector>

namespace velmora {

template <class T, size_t N>
class HeldList {
 public:
  HeldList() = default;
  HeldList(const HeldList&) = delete;
  HeldList& operator=(const HeldList&) = delete;
  ~HeldList() {
    for (size_t i = 0; i < count_ && i < N; ++i) near_[i] = T();
  }

  void push_back(T v) {
    if (count_ < N) {
      near_[count_] = std::move(v);
    } else {
      far_.push_back(std::move(v));
    }
    ++count_;
  }
  size_t size() const { return count_; }
  T& operator[](size_t i) { return i < N ? near_[i] : far_[i - N]; }

 private:
  std::array<T, N> near_;
  std::vector<T> far_;
  size_t count_ = 0;
};

}  // namespace velmora
