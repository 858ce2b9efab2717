// One expression, one evaluator: TovrelExpr against a muparser parser built,
// given its text and evaluated for each expression.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include "corpus_source.h"
#include "mirvane.h"

namespace {

void BM_Tovrel_OneShot(benchmark::State& state, CorpusSource source) {
  const Corpus& corpus = source();
  for (auto _ : state) {
    for (const std::string& text : corpus) benchmark::DoNotOptimize(TovrelExpr(text.c_str()));
  }
  ReportCorpusItems(state, corpus);
}

void BM_MuParser_OneShot(benchmark::State& state, CorpusSource source) {
  const Corpus& corpus = source();
  try {
    for (auto _ : state) {
      for (const std::string& text : corpus) {
        mu::Parser parser;
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
      }
    }
  } catch (const mu::ParserError& error) {
    state.SkipWithError(error.GetMsg().c_str());
    return;
  }
  ReportCorpusItems(state, corpus);
}

BENCHMARK_CAPTURE(BM_Tovrel_OneShot, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_MuParser_OneShot, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_OneShot, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_MuParser_OneShot, random, &RandomCorpus);

}  // namespace
