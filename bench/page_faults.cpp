// SPDX-License-Identifier: MIT
#include "page_faults.h"

#include <sys/resource.h>

// Asks getrusage for the counts of this thread alone; a failed call gives 0.
std::uint64_t PageFaultsSoFar() {
  rusage usage{};
  if (getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
  return static_cast<std::uint64_t>(usage.ru_minflt) + static_cast<std::uint64_t>(usage.ru_majflt);
}
