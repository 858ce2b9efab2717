// SPDX-License-Identifier: MIT
// Which allocation of a run fails: a gate (allocation_control.h) that refuses
// one allocation, or every one from it on.
#ifndef MIRVANE_TESTS_SUPPORT_ALLOCATION_FAILURE_H
#define MIRVANE_TESTS_SUPPORT_ALLOCATION_FAILURE_H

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

#endif
