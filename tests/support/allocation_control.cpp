// SPDX-License-Identifier: MIT
// The replaced global allocation functions. Every form of operator new and
// operator delete is replaced, so that no allocation of the library or of the
// standard library escapes the gate, and all of them share malloc and free.
// The Wine clients that make allocations fail use them too.
#include "allocation_control.h"

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace allocation_control {
namespace {

// Routes every form of operator new through Allocate and every operator delete through Free, so
// one place asks the gate and one keeps the byte counts. Allocate adds what the allocator says a
// block occupies, and Free subtracts the same measure, so liveBytes balances without a size being
// stored. The gate pointer belongs to one thread, while both counters are shared by all. kPlain is
// the dividing line: larger alignments take a separate path, so a block must be released with the
// alignment it was requested with.
constexpr std::size_t kPlain = alignof(std::max_align_t);

// Null means that the thread has no gate and its requests go straight to the allocator.
thread_local Gate* threadGate = nullptr;
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakLiveBytes{0};

#ifdef _WIN32
// msvcrt has no aligned_alloc, and a block of its _aligned_malloc no size to
// ask for: an over-aligned block is carved out of a larger one, whose start is
// kept in front of it.
void* AllocateBlock(std::size_t size, std::size_t alignment) noexcept {
  if (alignment <= kPlain) return std::malloc(size);
  // Room for the worst shift to an aligned address plus the saved pointer. With 8-byte pointers,
  // size 100 and alignment 64 request 172 bytes; a block at 0x1010 gives start 0x1018 and storage
  // 0x1040, whose 100 bytes end at 0x10A4, before the block's end at 0x10BC.
  void* block = std::malloc(size + alignment + sizeof(void*));
  if (block == nullptr) return nullptr;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block) + sizeof(void*);
  void* storage = reinterpret_cast<void*>((start + alignment - 1) / alignment * alignment);
  // The slot just below storage lies inside the block, because start was already moved one pointer
  // past its beginning.
  static_cast<void**>(storage)[-1] = block;
  return storage;
}

// The alignment has to match the one given to AllocateBlock: it alone tells whether a saved
// pointer precedes the storage.
void* BlockOf(void* storage, std::size_t alignment) noexcept {
  return alignment <= kPlain ? storage : static_cast<void**>(storage)[-1];
}

// _msize takes only a pointer that malloc returned, so callers pass the result of BlockOf.
std::size_t UsableSize(void* block) noexcept { return _msize(block); }
#else
void* AllocateBlock(std::size_t size, std::size_t alignment) noexcept {
  if (alignment <= kPlain) return std::malloc(size);
  // The size is rounded up to a multiple of the alignment, as C11 asked of aligned_alloc: 100
  // bytes at alignment 64 become 128.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// free accepts what aligned_alloc returns, so storage and block are the same here.
void* BlockOf(void* storage, std::size_t) noexcept { return storage; }

std::size_t UsableSize(void* block) noexcept { return malloc_usable_size(block); }
#endif

void RaisePeakTo(std::size_t live) noexcept {
  std::size_t peak = peakLiveBytes.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends as soon as another thread has stored a higher
  // one. With live 500 and peak 300, a rival store of 600 makes the next test false and 600 stays.
  while (live > peak && !peakLiveBytes.compare_exchange_weak(peak, live)) {
  }
}

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  // Asked before the allocator, so a refused request leaves both counters as they were.
  if (threadGate != nullptr && !threadGate->Admits()) return nullptr;
  // operator new must give a non-null pointer even for zero bytes, whereas malloc(0) may return
  // null, which would pass for a failure.
  if (size == 0) size = 1;
  void* storage = AllocateBlock(size, alignment);
  // The atomic += yields the total that includes this very block, so the peak sees it even if
  // another thread frees memory right after.
  if (storage != nullptr) RaisePeakTo(liveBytes += UsableSize(BlockOf(storage, alignment)));
  return storage;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* storage = Allocate(size, alignment);
  if (storage == nullptr) throw std::bad_alloc();
  return storage;
}

void Free(void* storage, std::size_t alignment = kPlain) noexcept {
  // Deleting null is legal, and there is no block to look up or subtract.
  if (storage == nullptr) return;
  void* block = BlockOf(storage, alignment);
  // The size is read before free, since the block may not be queried afterwards.
  liveBytes -= UsableSize(block);
  std::free(block);
}

}  // namespace

// Only the address is kept, so the gate must outlive this object. Nested scopes have to end in
// reverse order on the thread that opened them.
ScopedGate::ScopedGate(Gate& gate) noexcept : previous(threadGate) { threadGate = &gate; }

ScopedGate::~ScopedGate() { threadGate = previous; }

std::size_t LiveBytes() noexcept { return liveBytes.load(); }

// The peak restarts from what is held now, not from zero, so growth during a measurement is the
// peak less the LiveBytes at its start.
void StartPeakMeasurement() noexcept { peakLiveBytes.store(liveBytes.load()); }

std::size_t PeakLiveBytes() noexcept { return peakLiveBytes.load(); }

}  // namespace allocation_control

using allocation_control::Allocate;
using allocation_control::AllocateOrThrow;
using allocation_control::Free;
using allocation_control::kPlain;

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
// The size passed by the compiler is ignored, because the counters use the allocator's own figure.
void operator delete(void* storage, std::size_t) noexcept { Free(storage); }
void operator delete[](void* storage, std::size_t) noexcept { Free(storage); }
void operator delete(void* storage, std::align_val_t alignment) noexcept {
  Free(storage, static_cast<std::size_t>(alignment));
}
void operator delete[](void* storage, std::align_val_t alignment) noexcept {
  Free(storage, static_cast<std::size_t>(alignment));
}
void operator delete(void* storage, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  Free(storage, static_cast<std::size_t>(alignment));
}
void operator delete[](void* storage, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  Free(storage, static_cast<std::size_t>(alignment));
}
void operator delete(void* storage, std::size_t, std::align_val_t alignment) noexcept {
  Free(storage, static_cast<std::size_t>(alignment));
}
void operator delete[](void* storage, std::size_t, std::align_val_t alignment) noexcept {
  Free(storage, static_cast<std::size_t>(alignment));
}
