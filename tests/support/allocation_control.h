// SPDX-License-Identifier: MIT
// A test program that links allocation_control.cpp has the global allocation
// functions replaced, so that its tests can steer and weigh every allocation of
// the code under test: make one fail as it does when memory is exhausted, hold
// a thread inside one, and measure how much memory is held at most.
#ifndef MIRVANE_TESTS_OOM_ALLOCATION_CONTROL_H
#define MIRVANE_TESTS_OOM_ALLOCATION_CONTROL_H

#include <cstddef>

namespace allocation_control {

// Asked before every allocation of the thread that installed it. A false
// answer makes that allocation fail: the throwing forms of operator new throw
// std::bad_alloc and the nothrow forms return null. It must not allocate.
class Gate {
 public:
  virtual bool Admits() noexcept = 0;

 protected:
  ~Gate() = default;
};

// Puts gate in front of the allocations of the calling thread for as long as
// it lives, and the previous gate back afterwards.
class ScopedGate {
 public:
  explicit ScopedGate(Gate& gate) noexcept;
  ~ScopedGate();
  ScopedGate(const ScopedGate&) = delete;
  ScopedGate& operator=(const ScopedGate&) = delete;

 private:
  Gate* previous;
};

// Bytes held through the global allocation functions, by all threads, as the
// allocator counts them (its rounding included).
std::size_t LiveBytes() noexcept;

// The most that LiveBytes has been since the last StartPeakMeasurement.
void StartPeakMeasurement() noexcept;
std::size_t PeakLiveBytes() noexcept;

}  // namespace allocation_control

#endif
