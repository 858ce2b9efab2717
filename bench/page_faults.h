// SPDX-License-Identifier: MIT
// The page faults taken by the calling thread: each is a trap into the kernel,
// most of them to clear a page that a large block touches for the first time.
#ifndef MIRVANE_BENCH_PAGE_FAULTS_H
#define MIRVANE_BENCH_PAGE_FAULTS_H

#include <cstdint>

// Minor and major faults of this thread since it started.
std::uint64_t PageFaultsSoFar();

#endif
