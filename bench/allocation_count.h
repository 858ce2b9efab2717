// SPDX-License-Identifier: MIT
// Counts the heap allocations of the whole benchmark program, and the bytes
// they hold: the global operator new and delete are replaced in this program,
// in their plain, sized and nothrow forms, for single objects and for arrays.
// Every count belongs to the calling thread, so that counting costs no shared
// cache line when many threads allocate at once; a block freed on another
// thread than the one that made it is counted where it is freed.
#ifndef MIRVANE_BENCH_ALLOCATION_COUNT_H
#define MIRVANE_BENCH_ALLOCATION_COUNT_H

#include <cstdint>

// Allocations made on this thread since it started.
std::uint64_t AllocationsSoFar();

// Bytes asked for by this thread's live blocks (what new was asked for, without
// the allocator's own overhead).
std::int64_t HeapBytesInUse();

// Starts a new watch of the largest HeapBytesInUse; HeapPeakSinceWatch gives
// how far above its level at the start the count has risen since.
void StartHeapPeakWatch();
std::int64_t HeapPeakSinceWatch();

#endif
