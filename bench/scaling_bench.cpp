// SPDX-License-Identifier: MIT
// Long expressions, one call each, reported in bytes per second so that the
// time per byte of each size can be set against the others and against the
// floor's. Each call takes the next text of its size, round the set. Beside
// the time, each run counts the page faults per call and the most heap that
// one call held above what was held before it, per byte of its text. muparser
// refuses texts of 20000 characters or more (its MaxLenExpression), so it runs
// the 1 KB texts alone.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "allocation_count.h"
#include "corpus.h"
#include "floor.h"
#include "mirvane.h"
#include "page_faults.h"
#include "text_evaluator.h"

namespace {

constexpr std::size_t kKilobyte = 1024;
constexpr std::size_t kMegabyte = 1024 * kKilobyte;

void ReportBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

std::size_t Following(std::size_t index, const Corpus& texts) {
  return index + 1 == texts.size() ? 0 : index + 1;
}

template <TextEvaluator evaluate>
void RunScaling(benchmark::State& state, std::size_t bytes) {
  const Corpus& texts = LongExpressions(bytes);
  std::size_t next = 0;
  std::int64_t mostHeap = 0;
  const std::uint64_t faultsBefore = PageFaultsSoFar();
  for (auto _ : state) {
    StartHeapPeakWatch();
    benchmark::DoNotOptimize(evaluate(texts[next].c_str()));
    mostHeap = std::max(mostHeap, HeapPeakSinceWatch());
    next = Following(next, texts);
  }
  const auto calls = static_cast<double>(state.iterations());
  state.counters["faults_per_call"] =
      static_cast<double>(PageFaultsSoFar() - faultsBefore) / std::max(calls, 1.0);
  state.counters["peak_heap_per_byte"] = static_cast<double>(mostHeap) / static_cast<double>(bytes);
  ReportBytes(state, bytes);
}

void BM_Tovrel_Scaling(benchmark::State& state, std::size_t bytes) {
  RunScaling<&TovrelExpr>(state, bytes);
}

void BM_Floor_Scaling(benchmark::State& state, std::size_t bytes) {
  RunScaling<&FloorSum>(state, bytes);
}

void BM_MuParser_Scaling(benchmark::State& state, std::size_t bytes) {
  const Corpus& texts = LongExpressions(bytes);
  std::size_t next = 0;
  try {
    for (auto _ : state) {
      mu::Parser parser;
      parser.SetExpr(texts[next]);
      benchmark::DoNotOptimize(parser.Eval());
      next = Following(next, texts);
    }
  } catch (const mu::ParserError& error) {
    state.SkipWithError(error.GetMsg().c_str());
    return;
  }
  ReportBytes(state, bytes);
}

BENCHMARK_CAPTURE(BM_Tovrel_Scaling, 1KB, kKilobyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Floor_Scaling, 1KB, kKilobyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tovrel_Scaling, 64KB, 64 * kKilobyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Floor_Scaling, 64KB, 64 * kKilobyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tovrel_Scaling, 1MB, kMegabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Floor_Scaling, 1MB, kMegabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tovrel_Scaling, 16MB, 16 * kMegabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Floor_Scaling, 16MB, 16 * kMegabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MuParser_Scaling, 1KB, kKilobyte)->Unit(benchmark::kMicrosecond);

}  // namespace
