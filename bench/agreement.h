// SPDX-License-Identifier: MIT
// Whether Mirvane and muparser give the same doubles for the same texts: the
// comparison means something only if both compute the same thing.
#ifndef MIRVANE_BENCH_AGREEMENT_H
#define MIRVANE_BENCH_AGREEMENT_H

#include <cstddef>
#include <string>

#include "corpus.h"

struct Agreement {
  std::size_t texts = 0;
  std::size_t identical = 0;  // the same bits, or both NaN
  std::size_t close = 0;      // within a few units in the last place
  std::size_t different = 0;  // further apart
  std::size_t refused = 0;    // muparser raised an error
  unsigned long long largestUlps = 0;
  std::string firstMismatch;  // text, both values; empty when there is none

  std::string Summary() const;
};

Agreement CompareWithMuParser(const Corpus& corpus);

#endif
