// SPDX-License-Identifier: MIT
// A small pseudo-random source whose sequence is fixed by its seed alone, on
// every compiler and standard library (the distributions of <random> are not).
#ifndef MIRVANE_BENCH_RANDOM_SOURCE_H
#define MIRVANE_BENCH_RANDOM_SOURCE_H

#include <cstdint>

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : state(seed) {}

  // SplitMix64.
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // Uniform in [low, high]; the bias of the modulo is far below what matters here.
  int Between(int low, int high) {
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(Next() % span);
  }

  bool Percent(int chance) { return Between(1, 100) <= chance; }

 private:
  std::uint64_t state;
};

#endif
