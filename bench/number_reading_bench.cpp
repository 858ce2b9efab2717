// SPDX-License-Identifier: MIT
// The value of one number text: the engine's ReadNumber against
// std::from_chars, the conversion that the floor uses, on the same texts.
// ReadNumber also scans its own syntax ('d' exponents, the longest prefix), so
// from_chars is the least that reading a number can cost.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "read_number.h"
#include "number_samples.h"

using mirvane::ReadNumber;

namespace {

using TextSource = const std::vector<std::string>& (*)();

void ReportTextItems(benchmark::State& state, const std::vector<std::string>& texts) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_ReadNumber(benchmark::State& state, TextSource source) {
  const std::vector<std::string>& texts = source();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(ReadNumber(text.c_str()));
  }
  ReportTextItems(state, texts);
}

void BM_FromChars(benchmark::State& state, TextSource source) {
  const std::vector<std::string>& texts = source();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      double value = 0.0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
    }
  }
  ReportTextItems(state, texts);
}

BENCHMARK_CAPTURE(BM_ReadNumber, corpus, &CorpusNumberTexts);
BENCHMARK_CAPTURE(BM_FromChars, corpus, &CorpusNumberTexts);
BENCHMARK_CAPTURE(BM_ReadNumber, shortest, &ShortestTexts);
BENCHMARK_CAPTURE(BM_FromChars, shortest, &ShortestTexts);

}  // namespace
