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

  bool Empty() const noexcept { return count == 0; }
  std::size_t Size() const noexcept { return count; }
  T& Top() noexcept { return elements[count - 1]; }
  const T& Top() const noexcept { return elements[count - 1]; }

  void Push(const T& value) {
    if (count == capacity) Grow();
    elements[count++] = value;
  }

  void Pop() noexcept { --count; }

 private:
  void Grow() {
    std::unique_ptr<T[]> larger(new T[2 * capacity]);
    for (std::size_t i = 0; i < count; ++i) larger[i] = elements[i];
    heap = std::move(larger);
    elements = heap.get();
    capacity *= 2;
  }

  T inlineElements[InlineCapacity];
  std::unique_ptr<T[]> heap;
  T* elements = inlineElements;
  std::size_t count = 0;
  std::size_t capacity = InlineCapacity;
};

}  // namespace mirvane

#endif
