// SPDX-License-Identifier: MIT
// The long check of the quick rounding of number texts against the 17-digit
// one, on as many random cases as asked for, spread over threads:
//
//   number_text_random_check [cases [threads [seed]]]
//
// Prints the count of cases, of those the quick path decided itself, and of
// mismatches with a few examples; exits with 1 when there was a mismatch.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "number_text_cases.h"
#include "number_text_internal.h"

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

std::uint64_t Argument(int argc, char** argv, int index, std::uint64_t otherwise) {
  return argc > index ? std::strtoull(argv[index], nullptr, 10) : otherwise;
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t cases = Argument(argc, argv, 1, 100000000);
  const auto threads = static_cast<unsigned>(
      std::max<std::uint64_t>(1, Argument(argc, argv, 2, std::thread::hardware_concurrency())));
  const std::uint64_t seed = Argument(argc, argv, 3, 1);

  const auto start = std::chrono::steady_clock::now();
  std::vector<Share> shares(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const std::uint64_t count = cases / threads + (t < cases % threads ? 1 : 0);
    workers.emplace_back(Run, count, seed * threads + t, std::ref(shares[t]));
  }
  std::uint64_t checked = 0;
  std::uint64_t decided = 0;
  std::uint64_t mismatches = 0;
  for (unsigned t = 0; t < threads; ++t) {
    workers[t].join();
    checked += shares[t].comparison.cases();
    decided += shares[t].decidedQuickly;
    mismatches += shares[t].comparison.mismatches();
    std::fputs(shares[t].comparison.examples().c_str(), stdout);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%llu cases, %llu decided by the quick path, %llu mismatches, %u threads, %.1f s\n",
              static_cast<unsigned long long>(checked), static_cast<unsigned long long>(decided),
              static_cast<unsigned long long>(mismatches), threads, elapsed.count());
  return mismatches == 0 ? 0 : 1;
}
