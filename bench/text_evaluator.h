// SPDX-License-Identifier: MIT
// What a benchmark runs on each text: TovrelExpr, or the floor that does the
// least that any evaluator must do. Both take one zero-terminated text and
// give a double, so that every benchmark times the two alike.
#ifndef MIRVANE_BENCH_TEXT_EVALUATOR_H
#define MIRVANE_BENCH_TEXT_EVALUATOR_H

#include <benchmark/benchmark.h>

#include "corpus_source.h"

using TextEvaluator = double (*)(const char* text);

// Each text of the corpus evaluated once per iteration, on the calling thread.
template <TextEvaluator evaluate>
void EvaluateCorpus(benchmark::State& state, CorpusSource source) {
  const Corpus& corpus = source();
  for (auto _ : state) {
    for (const std::string& text : corpus) benchmark::DoNotOptimize(evaluate(text.c_str()));
  }
  ReportCorpusItems(state, corpus);
}

#endif
