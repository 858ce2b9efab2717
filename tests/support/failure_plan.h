// SPDX-License-Identifier: MIT
// A loop that lets each allocation of a run fail in turn (allocation_failure.h
// says which fails), for the tests that GoogleTest runs.
#ifndef MIRVANE_TESTS_OOM_FAILURE_PLAN_H
#define MIRVANE_TESTS_OOM_FAILURE_PLAN_H

#include <gtest/gtest.h>

#include <cstddef>

#include "allocation_control.h"
#include "allocation_failure.h"

// Calls run(plan) with the n-th allocation failing, for n = 1, 2, ... until a
// whole run makes no failed allocation, and returns the number of runs in which
// one failed. run installs the plan around the code under test alone, so that
// the test's own checks never meet a failure.
template <typename Run>
std::size_t ForEveryFailingAllocation(FailurePlan::Kind kind, Run run) {
  constexpr std::size_t kMostRuns = 1000000;
  for (std::size_t failing = 1; failing <= kMostRuns; ++failing) {
    FailurePlan plan(kind, failing);
    run(plan);
    if (!plan.RefusedAny()) return failing - 1;
  }
  ADD_FAILURE() << "every one of " << kMostRuns << " runs met a failed allocation";
  return kMostRuns;
}

// What call returns when its first allocation fails, as when memory has run
// out; the code under test alone runs behind the plan.
template <typename Call>
auto WithFirstAllocationFailing(Call call) {
  FailurePlan plan(FailurePlan::Kind::kOnlyTheNth, 1);
  const allocation_control::ScopedGate gate(plan);
  return call();
}

// The failures that the running test has recorded so far. Each record holds
// memory, so a check that a run left nothing allocated means something only
// for a run that recorded none.
inline int RecordedFailures() {
  return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

#endif
