// SPDX-License-Identifier: MIT
// The replacements of the global allocation functions. They run in every
// benchmark, Mirvane's and muparser's alike, so counting must cost next to
// nothing: plain increments of this thread's own counters. Each block carries
// its size in a header in front of it, so that a delete without a size can
// lower the count of bytes.
#include "allocation_count.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t allocations = 0;
thread_local std::int64_t bytesInUse = 0;
thread_local std::int64_t peakBytes = 0;
thread_local std::int64_t watchStart = 0;

// Keeps the block behind the header aligned as malloc aligns it.
constexpr std::size_t kHeaderSize = alignof(std::max_align_t);

void* Allocate(std::size_t size) noexcept {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeaderSize));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = size;
  ++allocations;
  bytesInUse += static_cast<std::int64_t>(size);
  peakBytes = std::max(peakBytes, bytesInUse);
  return block + kHeaderSize;
}

void* AllocateOrThrow(std::size_t size) {
  void* storage = Allocate(size);
  if (storage == nullptr) throw std::bad_alloc();
  return storage;
}

void Free(void* storage) noexcept {
  if (storage == nullptr) return;
  unsigned char* block = static_cast<unsigned char*>(storage) - kHeaderSize;
  bytesInUse -= static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

std::uint64_t AllocationsSoFar() { return allocations; }

std::int64_t HeapBytesInUse() { return bytesInUse; }

void StartHeapPeakWatch() {
  watchStart = bytesInUse;
  peakBytes = bytesInUse;
}

std::int64_t HeapPeakSinceWatch() { return peakBytes - watchStart; }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void operator delete(void* storage) noexcept { Free(storage); }
void operator delete[](void* storage) noexcept { Free(storage); }
void operator delete(void* storage, std::size_t) noexcept { Free(storage); }
void operator delete[](void* storage, std::size_t) noexcept { Free(storage); }
void operator delete(void* storage, const std::nothrow_t&) noexcept { Free(storage); }
void operator delete[](void* storage, const std::nothrow_t&) noexcept { Free(storage); }
