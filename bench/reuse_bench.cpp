// SPDX-License-Identifier: MIT
// One evaluator for all expressions: an IExpressionEvaluator from the class
// factory against one muparser parser, each given one text after another.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include "corpus_source.h"
#include "evaluator_factory.h"

namespace {

// Times one evaluator that is obtained before the loop, so that its creation stays out of the
// figures. Without an evaluator the run ends before its first iteration and reports no items.
void BM_Tovrel_Reuse(benchmark::State& state, CorpusSource source) {
  const Corpus& corpus = source();
  EvaluatorReference reference;
  IExpressionEvaluator* evaluator = EvaluatorOrError(state, reference);
  if (evaluator == nullptr) return;
  for (auto _ : state) {
    for (const std::string& text : corpus) {
      // Setting a text resets the stage flags, so Evaluate computes the value anew even when the
      // same text comes round again.
      evaluator->SetExpression(text.c_str());
      benchmark::DoNotOptimize(evaluator->Evaluate());
    }
  }
  ReportCorpusItems(state, corpus);
}

// The same, with both token texts asked for before the value.
void BM_Tovrel_ReuseWithTexts(benchmark::State& state, CorpusSource source) {
  const Corpus& corpus = source();
  EvaluatorReference reference;
  IExpressionEvaluator* evaluator = EvaluatorOrError(state, reference);
  if (evaluator == nullptr) return;
  for (auto _ : state) {
    for (const std::string& text : corpus) {
      evaluator->SetExpression(text.c_str());
      // The getters run the tokenizing and conversion stages, so Evaluate does not take its single
      // pass over the text here. With the infix text written first, the postfix text can reuse its
      // number texts.
      benchmark::DoNotOptimize(evaluator->GetInfixText());
      benchmark::DoNotOptimize(evaluator->GetPostfixText());
      benchmark::DoNotOptimize(evaluator->Evaluate());
    }
  }
  ReportCorpusItems(state, corpus);
}

void BM_MuParser_Reuse(benchmark::State& state, CorpusSource source) {
  const Corpus& corpus = source();
  // Built once outside the loop; each SetExpr makes the next Eval parse the new text.
  mu::Parser parser;
  try {
    for (auto _ : state) {
      for (const std::string& text : corpus) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
      }
    }
  } catch (const mu::ParserError& error) {
    // One text that muparser refuses ends the whole run: its message is reported and no item count
    // is set.
    state.SkipWithError(error.GetMsg().c_str());
    return;
  }
  ReportCorpusItems(state, corpus);
}

BENCHMARK_CAPTURE(BM_Tovrel_Reuse, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_MuParser_Reuse, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_Reuse, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_MuParser_Reuse, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_ReuseWithTexts, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_ReuseWithTexts, random, &RandomCorpus);

}  // namespace
