// SPDX-License-Identifier: MIT
// Heap allocations per evaluation, counted call by call: allocs_per_call is
// their mean over the corpus and allocs_most the largest count of one call.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <cstdint>

#include "allocation_count.h"
#include "checked_findings.h"
#include "corpus_source.h"
#include "evaluator_factory.h"
#include "mirvane.h"

namespace {

// Measures heap allocations by reading a running counter before and after each call and tallying
// the difference. Each benchmark fetches its corpus before the timed loop, visits every text in
// each iteration, and reports the tally as benchmark counters at the end. Three ways of working
// are compared: plain function calls, one evaluator reused for all texts, and a new mu::Parser for
// each text. Counts of 2, 0 and 4, for example, report a mean of 2 and a most of 4.
struct AllocationTally {
  std::uint64_t total = 0;
  std::uint64_t most = 0;
  std::uint64_t calls = 0;

  void Add(std::uint64_t before) {
    const std::uint64_t made = AllocationsSoFar() - before;
    total += made;
    most = std::max(most, made);
    ++calls;
  }

  void Report(benchmark::State& state) const {
    state.counters["allocs_per_call"] =
        calls == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(calls);
    state.counters["allocs_most"] = static_cast<double>(most);
  }
};

// The function is a template argument, so the benchmarks of plain functions share this loop and
// differ only in what they call.
template <double (*evaluate)(const char*)>
void EachTextsAllocations(benchmark::State& state, CorpusSource source) {
  const Corpus& corpus = source();
  AllocationTally tally;
  for (auto _ : state) {
    for (const std::string& text : corpus) {
      // Read anew for each text, so that the largest count belongs to a single call and not to a
      // whole pass.
      const std::uint64_t before = AllocationsSoFar();
      benchmark::DoNotOptimize(evaluate(text.c_str()));
      tally.Add(before);
    }
  }
  ReportCorpusItems(state, corpus);
  tally.Report(state);
}

void BM_Tovrel_Allocations(benchmark::State& state, CorpusSource source) {
  EachTextsAllocations<&TovrelExpr>(state, source);
}

void BM_Check_Allocations(benchmark::State& state, CorpusSource source) {
  EachTextsAllocations<&CheckedFindings>(state, source);
}

// The calls of one text on one evaluator: SetExpression, both texts when
// withTexts is set, and Evaluate.
void CallsOnText(IExpressionEvaluator* evaluator, const char* text, bool withTexts) {
  evaluator->SetExpression(text);
  // The texts are asked for after SetExpression, since they belong to the expression set there,
  // and their allocations count towards the same call.
  if (withTexts) {
    benchmark::DoNotOptimize(evaluator->GetInfixText());
    benchmark::DoNotOptimize(evaluator->GetPostfixText());
  }
  benchmark::DoNotOptimize(evaluator->Evaluate());
}

// Those calls on one evaluator in its steady state: one pass over the corpus
// first lets its storage grow to what the corpus needs.
void ReuseAllocations(benchmark::State& state, CorpusSource source, bool withTexts) {
  const Corpus& corpus = source();
  EvaluatorReference reference;
  IExpressionEvaluator* evaluator = EvaluatorOrError(state, reference);
  // Without an evaluator there is nothing to measure, so neither the loop nor the reports are
  // reached.
  if (evaluator == nullptr) return;
  for (const std::string& text : corpus) CallsOnText(evaluator, text.c_str(), withTexts);
  // Created after the first pass, so the allocations of that pass stay out of the mean and the
  // maximum.
  AllocationTally tally;
  for (auto _ : state) {
    for (const std::string& text : corpus) {
      const std::uint64_t before = AllocationsSoFar();
      CallsOnText(evaluator, text.c_str(), withTexts);
      tally.Add(before);
    }
  }
  ReportCorpusItems(state, corpus);
  tally.Report(state);
}

void BM_Tovrel_ReuseAllocations(benchmark::State& state, CorpusSource source) {
  ReuseAllocations(state, source, false);
}

void BM_Tovrel_ReuseWithTextsAllocations(benchmark::State& state, CorpusSource source) {
  ReuseAllocations(state, source, true);
}

void BM_MuParser_Allocations(benchmark::State& state, CorpusSource source) {
  const Corpus& corpus = source();
  AllocationTally tally;
  try {
    for (auto _ : state) {
      for (const std::string& text : corpus) {
        const std::uint64_t before = AllocationsSoFar();
        {
          // The parser lives in a block of its own, so its construction, parsing, evaluation and
          // destruction all fall between the two counter readings.
          mu::Parser parser;
          parser.SetExpr(text);
          benchmark::DoNotOptimize(parser.Eval());
        }
        tally.Add(before);
      }
    }
  } catch (const mu::ParserError& error) {
    // One text that muParser refuses ends the whole benchmark with its message; returning here
    // leaves out the counters of an incomplete run.
    state.SkipWithError(error.GetMsg().c_str());
    return;
  }
  ReportCorpusItems(state, corpus);
  tally.Report(state);
}

// Each capture registers one benchmark under the function's name and the given label, and passes
// the corpus function, which is called only when the benchmark runs.
BENCHMARK_CAPTURE(BM_Tovrel_Allocations, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_Allocations, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_Check_Allocations, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Check_Allocations, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_ReuseAllocations, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_ReuseAllocations, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_ReuseWithTextsAllocations, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_Tovrel_ReuseWithTextsAllocations, random, &RandomCorpus);
BENCHMARK_CAPTURE(BM_MuParser_Allocations, short, &ShortCorpus);
BENCHMARK_CAPTURE(BM_MuParser_Allocations, random, &RandomCorpus);

}  // namespace
