// Long expressions, one TovrelExpr call each, reported in bytes per second so
// that the time per byte of each size can be set against the others. Each call
// takes the next text of its size, round the set. muparser refuses texts of
// 20000 characters or more (its MaxLenExpression), so it runs the 1 KB texts
// alone.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cstddef>
#include <cstdint>

#include "corpus.h"
#include "mirvane.h"

namespace {

constexpr std::size_t kKilobyte = 1024;
constexpr std::size_t kMegabyte = 1024 * kKilobyte;

void ReportBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

std::size_t Following(std::size_t index, const Corpus& texts) {
  return index + 1 == texts.size() ? 0 : index + 1;
}

void BM_Tovrel_Scaling(benchmark::State& state, std::size_t bytes) {
  const Corpus& texts = LongExpressions(bytes);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TovrelExpr(texts[next].c_str()));
    next = Following(next, texts);
  }
  ReportBytes(state, bytes);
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
BENCHMARK_CAPTURE(BM_Tovrel_Scaling, 64KB, 64 * kKilobyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tovrel_Scaling, 1MB, kMegabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tovrel_Scaling, 16MB, 16 * kMegabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MuParser_Scaling, 1KB, kKilobyte)->Unit(benchmark::kMicrosecond);

}  // namespace
