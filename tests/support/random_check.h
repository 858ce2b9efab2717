// SPDX-License-Identifier: MIT
// The driver of the long random checks that are run by hand,
//
//   <check> [cases [threads [seed]]]
//
// which spreads the cases over threads, each with a seed of its own, and
// hands back what each thread found.
#ifndef MIRVANE_TESTS_SUPPORT_RANDOM_CHECK_H
#define MIRVANE_TESTS_SUPPORT_RANDOM_CHECK_H

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace mirvane {

struct RandomCheckRun {
  std::uint64_t cases = 100000000;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::uint64_t seed = 1;
};

inline RandomCheckRun ReadRandomCheckRun(int argc, char** argv) {
  RandomCheckRun run;
  if (argc > 1) run.cases = std::strtoull(argv[1], nullptr, 10);
  if (argc > 2)
    run.threads = std::max(1u, static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
  if (argc > 3) run.seed = std::strtoull(argv[3], nullptr, 10);
  return run;
}

// check(count, seed, share) runs count cases from seed into share; the shares
// come back in the order of the threads, with the seconds that all took.
template <typename Share, typename Check>
std::vector<Share> RunOnThreads(const RandomCheckRun& run, Check check, double& seconds) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<Share> shares(run.threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < run.threads; ++t) {
    const std::uint64_t count = run.cases / run.threads + (t < run.cases % run.threads ? 1 : 0);
    workers.emplace_back(check, count, run.seed * run.threads + t, std::ref(shares[t]));
  }
  for (std::thread& worker : workers) worker.join();
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return shares;
}

}  // namespace mirvane

#endif
