// SPDX-License-Identifier: MIT
// mirvane_call_timing: TovrelExpr through the shipped library, on the short and
// random corpora, beside the floor. The same source is built natively, against
// libmirvane.so, and by the Windows presets, against Mirvane.dll, so that
// scripts/bench.sh can time the native library and both DLLs (under Wine) with
// one loop and one clock in one run.
//
//   mirvane_call_timing REPETITIONS MILLISECONDS
//
// Prints, for each corpus, a line "values CORPUS HASH" (a hash of the bits of
// every value, which must be the same on every build) and one line "time
// CORPUS EVALUATOR NS" per repetition: nanoseconds per text, over at least
// MILLISECONDS of calls.
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "corpus.h"
#include "floor.h"
#include "mirvane.h"

namespace {

volatile double sink;

using Evaluate = double (*)(const char*);

// Through a pointer, as the benchmark calls each side, so that neither call is
// inlined into the loop.
double CallTovrelExpr(const char* text) { return TovrelExpr(text); }

struct Evaluator {
  const char* name;
  Evaluate evaluate;
};

const Evaluator kEvaluators[] = {{"TovrelExpr", &CallTovrelExpr}, {"floor", &FloorSum}};

struct NamedCorpus {
  const char* name;
  const Corpus& texts;
};

std::uint64_t HashOfValues(const Corpus& corpus) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a over the values' bits
  for (const std::string& text : corpus) {
    const double value = TovrelExpr(text.c_str());
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    hash = (hash ^ bits) * 1099511628211u;
  }
  return hash;
}

// Whole passes over the corpus until at least the given time has gone by.
double NanosecondsPerText(const Corpus& corpus, Evaluate evaluate, double milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto least = std::chrono::duration<double, std::milli>(milliseconds);
  std::uint64_t texts = 0;
  Clock::duration taken;
  do {
    for (const std::string& text : corpus) sink = evaluate(text.c_str());
    texts += corpus.size();
    taken = Clock::now() - start;
  } while (taken < least);
  return std::chrono::duration<double, std::nano>(taken).count() / static_cast<double>(texts);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc == 3 ? std::atoi(argv[1]) : 0;
  const double milliseconds = argc == 3 ? std::atof(argv[2]) : 0.0;
  if (repetitions < 1 || milliseconds <= 0.0) {
    std::fprintf(stderr, "usage: %s REPETITIONS MILLISECONDS\n", argv[0]);
    return 2;
  }
  const NamedCorpus corpora[] = {
      {"empty", EmptyCorpus()}, {"short", ShortCorpus()}, {"random", RandomCorpus()}};
  for (const NamedCorpus& corpus : corpora) {
    std::printf("values %s %016" PRIx64 "\n", corpus.name, HashOfValues(corpus.texts));
    for (const Evaluator& evaluator : kEvaluators) {
      NanosecondsPerText(corpus.texts, evaluator.evaluate, milliseconds);  // warm up
    }
  }
  // The repetitions alternate between the two sides, so that a burst of load
  // falls on both alike.
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    for (const NamedCorpus& corpus : corpora) {
      for (const Evaluator& evaluator : kEvaluators) {
        std::printf("time %s %s %.3f\n", corpus.name, evaluator.name,
                    NanosecondsPerText(corpus.texts, evaluator.evaluate, milliseconds));
      }
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
