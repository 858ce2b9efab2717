// SPDX-License-Identifier: MIT
// One expression, one evaluator: TovrelExpr against a muparser parser built,
// given its text and evaluated for each expression, and against the floor; and
// the check of each expression, whose texts are all plain.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include "checked_findings.h"
#include "corpus_source.h"
#include "floor.h"
#include "mirvane.h"
#include "text_evaluator.h"
#include "texts_floor.h"

namespace {

void BM_Tovrel_OneShot(benchmark::State& state, CorpusSource source) {
  EvaluateCorpus<&TovrelExpr>(state, source);
}

void BM_Check_OneShot(benchmark::State& state, CorpusSource source) {
  EvaluateCorpus<&CheckedFindings>(state, source);
}

void BM_Floor_OneShot(benchmark::State& state, CorpusSource source) {
  EvaluateCorpus<&FloorSum>(state, source);
}

// The floor of the texts path (reuse_bench.cpp), beside the value's.
void BM_TextsFloor_OneShot(benchmark::State& state, CorpusSource source) {
  EvaluateCorpus<&FloorTexts>(state, source);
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

BENCHMARK_CAPTURE(BM_Tovrel_OneShot, empty, &EmptyCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_OneShot, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Floor_OneShot, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_TextsFloor_OneShot, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Check_OneShot, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_MuParser_OneShot, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_OneShot, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_Floor_OneShot, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_TextsFloor_OneShot, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_Check_OneShot, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_MuParser_OneShot, random, &RandomCorpus);

}  // namespace
