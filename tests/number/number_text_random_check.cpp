// SPDX-License-Identifier: MIT
// The long check of the quick rounding of number texts against the 17-digit
// one, on as many random cases as asked for, spread over threads:
//
//   number_text_random_check [cases [threads [seed]]]
//
// Prints the count of cases, of those the quick path decided itself, and of
// mismatches with a few examples; exits with 1 when there was a mismatch.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "number_text_cases.h"
#include "number_text_internal.h"
#include "random_check.h"

namespace {

struct Share {
  mirvane::number_text_cases::Comparison comparison;
  std::uint64_t decidedQuickly = 0;
};

void Run(std::uint64_t cases, std::uint64_t seed, Share& share) {
  mirvane::number_text_cases::Random random(seed);
  for (std::uint64_t i = 0; i < cases; ++i) {
    const double value = mirvane::number_text_cases::RandomCase(random);
    share.comparison.Check(value);
    if (std::isfinite(value) && value != 0 &&
        mirvane::number_text_internal::TryRoundQuickly(std::fabs(value))) {
      ++share.decidedQuickly;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const mirvane::RandomCheckRun run = mirvane::ReadRandomCheckRun(argc, argv);
  double seconds = 0;
  const std::vector<Share> shares = mirvane::RunOnThreads<Share>(run, Run, seconds);
  std::uint64_t checked = 0;
  std::uint64_t decided = 0;
  std::uint64_t mismatches = 0;
  for (const Share& share : shares) {
    checked += share.comparison.Cases();
    decided += share.decidedQuickly;
    mismatches += share.comparison.Mismatches();
    std::fputs(share.comparison.Examples().c_str(), stdout);
  }
  std::printf("%llu cases, %llu decided by the quick path, %llu mismatches, %u threads, %.1f s\n",
              static_cast<unsigned long long>(checked), static_cast<unsigned long long>(decided),
              static_cast<unsigned long long>(mismatches), run.threads, seconds);
  return mismatches == 0 ? 0 : 1;
}
