// SPDX-License-Identifier: MIT
// A last-in-first-out stack that keeps its first elements inside itself.
#ifndef MIRVANE_ENGINE_SMALL_STACK_H
#define MIRVANE_ENGINE_SMALL_STACK_H

#include <cstddef>
#include <memory>

namespace mirvane {

// The stages' stacks are local to one pass and rarely deep: the inline part
// spares a heap allocation per pass for everyday expressions, and deeper ones
// move to the heap, with no fixed capacity. The elements stand in one array,
// inline or on the heap, so that the top is one load away.
template <typename T, std::size_t InlineCapacity>
class SmallStack {
 public:
  SmallStack() noexcept = default;
  SmallStack(const SmallStack&) = delete;
  SmallStack& operator=(const SmallStack&) = delete;

  bool empty() const noexcept { return size_ == 0; }
  std::size_t size() const noexcept { return size_; }
  T& top() noexcept { return elements_[size_ - 1]; }
  const T& top() const noexcept { return elements_[size_ - 1]; }

  void push(const T& value) {
    if (size_ == capacity_) Grow();
    elements_[size_++] = value;
  }

  void pop() noexcept { --size_; }

 private:
  void Grow() {
    std::unique_ptr<T[]> larger(new T[2 * capacity_]);
    for (std::size_t i = 0; i < size_; ++i) larger[i] = elements_[i];
    heap_ = std::move(larger);
    elements_ = heap_.get();
    capacity_ *= 2;
  }

  T inline_[InlineCapacity];
  std::unique_ptr<T[]> heap_;
  T* elements_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = InlineCapacity;
};

}  // namespace mirvane

#endif
