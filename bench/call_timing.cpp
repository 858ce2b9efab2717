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
// MILLISECONDS of calls. The Windows builds time Mirvane.Evaluator's Evaluate
// too, through IDispatch::Invoke ("Invoke") and through its interface table
// ("interface"), with a values line for each, from the MirvaneAutomation.dll
// beside the program.
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "corpus.h"
#include "floor.h"
#include "mirvane.h"
#ifdef _WIN32
#include "automation_calls.h"
#endif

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

// value(i) is the value of the corpus's text i.
template <typename Value>
std::uint64_t HashOfValues(std::size_t texts, Value value) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a over the values' bits
  for (std::size_t i = 0; i < texts; ++i) {
    const double given = value(i);
    std::uint64_t bits;
    std::memcpy(&bits, &given, sizeof bits);
    hash = (hash ^ bits) * 1099511628211u;
  }
  return hash;
}

// Whole passes over the corpus's texts until at least the given time has gone
// by; value(i) evaluates text i.
template <typename Value>
double NanosecondsPer(std::size_t texts, Value value, double milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto least = std::chrono::duration<double, std::milli>(milliseconds);
  std::uint64_t done = 0;
  Clock::duration taken;
  do {
    for (std::size_t i = 0; i < texts; ++i) sink = value(i);
    done += texts;
    taken = Clock::now() - start;
  } while (taken < least);
  return std::chrono::duration<double, std::nano>(taken).count() / static_cast<double>(done);
}

double NanosecondsPerText(const Corpus& corpus, Evaluate evaluate, double milliseconds) {
  return NanosecondsPer(
      corpus.size(), [&corpus, evaluate](std::size_t i) { return evaluate(corpus[i].c_str()); },
      milliseconds);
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
    const Corpus& texts = corpus.texts;
    std::printf("values %s %016" PRIx64 "\n", corpus.name,
                HashOfValues(texts.size(),
                             [&texts](std::size_t i) { return TovrelExpr(texts[i].c_str()); }));
    for (const Evaluator& evaluator : kEvaluators) {
      NanosecondsPerText(corpus.texts, evaluator.evaluate, milliseconds);  // warm up
    }
  }
#ifdef _WIN32
  AutomationCalls automation;
  if (!automation.Open()) return 1;
  std::vector<BSTR> bstrs[3];
  for (std::size_t c = 0; c < 3; ++c) {
    automation.Prepare(corpora[c].texts, bstrs[c]);
    const std::vector<BSTR>& texts = bstrs[c];
    const auto byInvoke = [&](std::size_t i) { return automation.ByInvoke(texts[i]); };
    const auto byInterface = [&](std::size_t i) { return automation.ByInterface(texts[i]); };
    std::printf("values %s %016" PRIx64 "\n", corpora[c].name,
                HashOfValues(texts.size(), byInvoke));
    std::printf("values %s %016" PRIx64 "\n", corpora[c].name,
                HashOfValues(texts.size(), byInterface));
  }
#endif
  // The repetitions alternate between the two sides, so that a burst of load
  // falls on both alike.
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    for (std::size_t c = 0; c < 3; ++c) {
      const NamedCorpus& corpus = corpora[c];
      for (const Evaluator& evaluator : kEvaluators) {
        std::printf("time %s %s %.3f\n", corpus.name, evaluator.name,
                    NanosecondsPerText(corpus.texts, evaluator.evaluate, milliseconds));
      }
#ifdef _WIN32
      const std::vector<BSTR>& texts = bstrs[c];
      std::printf("time %s Invoke %.3f\n", corpus.name,
                  NanosecondsPer(
                      texts.size(), [&](std::size_t i) { return automation.ByInvoke(texts[i]); },
                      milliseconds));
      std::printf("time %s interface %.3f\n", corpus.name,
                  NanosecondsPer(
                      texts.size(), [&](std::size_t i) { return automation.ByInterface(texts[i]); },
                      milliseconds));
#endif
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
