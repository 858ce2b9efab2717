// SPDX-License-Identifier: MIT
// The replaced global allocation functions. Every form of operator new and
// operator delete is replaced, so that no allocation of the library or of the
// standard library escapes the gate, and all of them share malloc and free.
#include "allocation_control.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_control {
namespace {

// Puts every replaced form of operator new through Allocate and every form of operator delete
// through Free. Allocate asks the calling thread's gate first, then takes the storage and adds its
// usable size to a live total, raising the peak if needed; Free subtracts the same measure. The
// gate belongs to one thread, while both totals are shared by all. A null gate admits everything.
thread_local Gate* threadGate = nullptr;
// Both counters are initialized at compile time, so allocations made by static constructors before
// main are counted correctly.
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakLiveBytes{0};

void RaisePeakTo(std::size_t live) noexcept {
  std::size_t peak = peakLiveBytes.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends as soon as another thread has stored a value
  // at least as high.
  while (live > peak && !peakLiveBytes.compare_exchange_weak(peak, live)) {
  }
}

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  // Asked before any storage is taken, so a refusal leaves the totals untouched.
  if (threadGate != nullptr && !threadGate->Admits()) return nullptr;
  // malloc(0) may return null, which would pass for exhausted memory.
  if (size == 0) size = 1;
  void* storage = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    storage = std::malloc(size);
  } else {
    // The size is rounded up to a multiple of the alignment, as aligned_alloc wants it: 100 bytes
    // at 64 become 128.
    storage = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  }
  // Counts the usable size, not the requested one, because Free can learn only the former from the
  // pointer.
  if (storage != nullptr) RaisePeakTo(liveBytes += malloc_usable_size(storage));
  return storage;
}

// Throws at the first failure, without calling a new-handler.
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* storage = Allocate(size, alignment);
  if (storage == nullptr) throw std::bad_alloc();
  return storage;
}

void Free(void* storage) noexcept {
  if (storage == nullptr) return;
  // The size must be read while the block is still allocated.
  liveBytes -= malloc_usable_size(storage);
  std::free(storage);
}

}  // namespace

// Keeps the address of gate, which must outlive this object. Gates nest when they are destroyed in
// reverse order on the thread that installed them.
ScopedGate::ScopedGate(Gate& gate) noexcept : previous(threadGate) { threadGate = &gate; }

ScopedGate::~ScopedGate() { threadGate = previous; }

std::size_t LiveBytes() noexcept { return liveBytes.load(); }

// Starts from what is held now, not from zero: with 100 bytes live, the peak reads at least 100.
void StartPeakMeasurement() noexcept { peakLiveBytes.store(liveBytes.load()); }

std::size_t PeakLiveBytes() noexcept { return peakLiveBytes.load(); }

}  // namespace allocation_control

using allocation_control::Allocate;
using allocation_control::AllocateOrThrow;
using allocation_control::Free;

constexpr std::size_t kPlain = alignof(std::max_align_t);

void* operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* storage) noexcept { Free(storage); }
void operator delete[](void* storage) noexcept { Free(storage); }
void operator delete(void* storage, const std::nothrow_t&) noexcept { Free(storage); }
void operator delete[](void* storage, const std::nothrow_t&) noexcept { Free(storage); }
// The size and alignment passed to these forms are not needed, since free takes blocks of malloc
// and aligned_alloc alike.
void operator delete(void* storage, std::size_t) noexcept { Free(storage); }
void operator delete[](void* storage, std::size_t) noexcept { Free(storage); }
void operator delete(void* storage, std::align_val_t) noexcept { Free(storage); }
void operator delete[](void* storage, std::align_val_t) noexcept { Free(storage); }
void operator delete(void* storage, std::align_val_t, const std::nothrow_t&) noexcept {
  Free(storage);
}
void operator delete[](void* storage, std::align_val_t, const std::nothrow_t&) noexcept {
  Free(storage);
}
void operator delete(void* storage, std::size_t, std::align_val_t) noexcept { Free(storage); }
void operator delete[](void* storage, std::size_t, std::align_val_t) noexcept { Free(storage); }
