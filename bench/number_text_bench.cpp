// SPDX-License-Identifier: MIT
// The text of one number token against the C library's "%.6g" of the same
// double into a buffer: the two write the same six significant digits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "number_samples.h"
#include "token.h"
#include "single_tokens.h"
#include "token_text.h"

namespace {

using mirvane::FormatToken;
using mirvane::MakeNumberToken;
using mirvane::Token;

using SampleSource = const std::vector<double>& (*)();

void ReportSampleItems(benchmark::State& state, const std::vector<double>& values) {
  // One item is one number: 1000 iterations over the 38 typical values count as 38000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_FormatToken(benchmark::State& state, SampleSource source) {
  std::vector<Token> tokens;
  // The tokens are made ahead of the timed loop, so the loop measures formatting alone, with the
  // construction and release of the returned string.
  for (double value : source()) tokens.push_back(MakeNumberToken(value));
  for (auto _ : state) {
    for (const Token& token : tokens) {
      const std::string text = FormatToken(token);
      benchmark::DoNotOptimize(text.data());
    }
  }
  // Asking the source again costs nothing here: it returns the same static vector that the tokens
  // were made from.
  ReportSampleItems(state, source());
}

void BM_Snprintf(benchmark::State& state, SampleSource source) {
  const std::vector<double>& values = source();
  // Six significant digits need at most 13 characters, as in -1.79769e+308, and the terminating
  // zero, so no text is cut short.
  char text[32];
  for (auto _ : state) {
    for (double value : values) {
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.6g", value));
    }
  }
  ReportSampleItems(state, values);
}

BENCHMARK_CAPTURE(BM_FormatToken, typical, &TypicalDoubles);
BENCHMARK_CAPTURE(BM_Snprintf, typical, &TypicalDoubles);
BENCHMARK_CAPTURE(BM_FormatToken, random, &RandomDoubles);
BENCHMARK_CAPTURE(BM_Snprintf, random, &RandomDoubles);

}  // namespace
