// SPDX-License-Identifier: MIT
// Which allocation of a run fails, and a loop that lets each one fail in turn.
#ifndef MIRVANE_TESTS_OOM_FAILURE_PLAN_H
#define MIRVANE_TESTS_OOM_FAILURE_PLAN_H

#include <gtest/gtest.h>

#include <cstddef>

#include "allocation_control.h"

class FailurePlan final : public allocation_control::Gate {
 public:
  // Memory that runs out for one request, or for good.
  enum class Kind { kOnlyTheNth, kFromTheNthOn };

  FailurePlan(Kind kind, std::size_t failing) noexcept : kind(kind), failing(failing) {}

  bool Admits() noexcept override {
    ++requests;
    const bool fails = requests == failing || (kind == Kind::kFromTheNthOn && requests > failing);
    refused += fails;
    return !fails;
  }

  bool RefusedAny() const noexcept { return refused != 0; }
  std::size_t Failing() const noexcept { return failing; }

 private:
  Kind kind;
  std::size_t failing;
  std::size_t requests = 0;
  std::size_t refused = 0;
};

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
