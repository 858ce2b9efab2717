// Counts the heap allocations of the whole benchmark program: the global
// operator new is replaced in this program, in its plain and its nothrow forms,
// for single objects and for arrays.
#ifndef MIRVANE_BENCH_ALLOCATION_COUNT_H
#define MIRVANE_BENCH_ALLOCATION_COUNT_H

#include <cstdint>

// Allocations made since the program started.
std::uint64_t AllocationsSoFar();

#endif
