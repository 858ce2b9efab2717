// SPDX-License-Identifier: MIT
// How a benchmark names the corpus it runs, and how it reports its size.
#ifndef MIRVANE_BENCH_CORPUS_SOURCE_H
#define MIRVANE_BENCH_CORPUS_SOURCE_H

#include <benchmark/benchmark.h>

#include <cstdint>

#include "corpus.h"

using CorpusSource = const Corpus& (*)();

// Items are expressions, so items per second compare directly across engines.
inline void ReportCorpusItems(benchmark::State& state, const Corpus& corpus) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corpus.size()));
}

#endif
