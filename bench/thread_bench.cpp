// SPDX-License-Identifier: MIT
// TovrelExpr on many threads at once, each thread round the random corpus, and
// the floor alike: the floor shares nothing, so its row shows how far the
// machine itself lets the calls scale, and TovrelExpr's row what the library
// takes away from that. Rates are on wall-clock time, so items per second is
// the throughput of all threads together.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "floor.h"
#include "mirvane.h"
#include "text_evaluator.h"

namespace {

// 1, 2, 4, 8 and 12 threads where the machine has more cores, then every core.
void EveryThreadCount(benchmark::internal::Benchmark* benchmark) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int threads : {1, 2, 4, 8, 12}) {
    if (threads < cores) benchmark->Threads(threads);
  }
  benchmark->Threads(cores);
}

void BM_Tovrel_Threads(benchmark::State& state, CorpusSource source) {
  EvaluateCorpus<&TovrelExpr>(state, source);
}

void BM_Floor_Threads(benchmark::State& state, CorpusSource source) {
  EvaluateCorpus<&FloorSum>(state, source);
}

BENCHMARK_CAPTURE(BM_Tovrel_Threads, random, &RandomCorpus)->Apply(EveryThreadCount)->UseRealTime();
BENCHMARK_CAPTURE(BM_Floor_Threads, random, &RandomCorpus)->Apply(EveryThreadCount)->UseRealTime();

}  // namespace
