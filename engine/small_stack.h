// SPDX-License-Identifier: MIT
// A last-in-first-out stack that keeps its first elements inside itself.
#ifndef MIRVANE_ENGINE_SMALL_STACK_H
#define MIRVANE_ENGINE_SMALL_STACK_H

#include <cstddef>
#include <vector>

namespace mirvane {

// The stages' stacks are local to one pass and rarely deep: the inline part
// spares a heap allocation per pass for everyday expressions, and deeper ones
// move to the heap, with no fixed capacity.
template <typename T, std::size_t InlineCapacity>
class SmallStack {
 public:
  bool empty() const noexcept { return size_ == 0; }
  const T& top() const noexcept {
    return size_ <= InlineCapacity ? inline_[size_ - 1] : heap_.back();
  }

  void push(const T& value) {
    if (size_ < InlineCapacity) {
      inline_[size_] = value;
    } else {
      heap_.push_back(value);
    }
    ++size_;
  }

  void pop() noexcept {
    if (size_ > InlineCapacity) heap_.pop_back();
    --size_;
  }

 private:
  T inline_[InlineCapacity];
  std::vector<T> heap_;
  std::size_t size_ = 0;
};

}  // namespace mirvane

#endif
