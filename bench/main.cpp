// SPDX-License-Identifier: MIT
// mirvane_bench: Mirvane against muparser on the same expressions, in one run.
// Before the benchmarks run, both evaluate the short and random corpora and the
// 1 KB texts, and the results are compared: the figures mean something only if
// both compute the same values. The finding goes into the run's context.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "agreement.h"
#include "corpus.h"

namespace {

std::string MeanLength(const Corpus& corpus) {
  std::size_t bytes = 0;
  for (const std::string& text : corpus) bytes += text.size();
  char line[64];
  std::snprintf(line, sizeof line, "%zu texts, %.1f bytes on average", corpus.size(),
                static_cast<double>(bytes) / static_cast<double>(corpus.size()));
  return line;
}

void AddAgreement(const char* key, const Corpus& corpus) {
  benchmark::AddCustomContext(key, CompareWithMuParser(corpus).Summary());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#if defined(__clang__)
  benchmark::AddCustomContext("compiler", "clang " __clang_version__);
#elif defined(__GNUC__)
  benchmark::AddCustomContext("compiler", "GCC " __VERSION__);
#endif
  benchmark::AddCustomContext("muparser", mu::ParserVersion);
  benchmark::AddCustomContext("short_corpus", MeanLength(ShortCorpus()));
  benchmark::AddCustomContext("random_corpus", MeanLength(RandomCorpus()));
  AddAgreement("agreement_short", ShortCorpus());
  AddAgreement("agreement_random", RandomCorpus());
  AddAgreement("agreement_1KB", LongExpressions(1024));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
