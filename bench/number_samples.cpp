// SPDX-License-Identifier: MIT
#include "number_samples.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "corpus.h"
#include "random_source.h"
#include "same_double.h"

namespace {

// Supplies the fixed sample sets, each built on the first call of its function into a static
// vector that later calls return by reference. The random doubles come from a seeded source and
// the shortest texts are written from them in the same order, so both sets repeat from run to run.
// The corpus texts are cut out of the random corpus instead.
constexpr std::uint64_t kRandomDoublesSeed = 20240503;
constexpr std::size_t kRandomDoublesCount = 1024;

bool InNumber(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

const std::vector<double>& TypicalDoubles() {
  static const std::vector<double> values = {
      0,       1,         2,         3,    7,     10,      12,    14,    21,      42,
      100,     255,       1000,      1024, 65536, 123456,  -3,    -6,    0.5,     0.25,
      0.1,     0.1 + 0.2, 2.5,       3.5,  1.5,   12.75,   99.99, -0.75, 3.14159, 2.71828,
      1.0 / 3, 2.0 / 3,   100.0 / 7, 1e6,  1.5e3, 6.02e23, 0.001, 1e-5,
  };
  return values;
}

const std::vector<double>& RandomDoubles() {
  static const std::vector<double> values = [] {
    RandomSource random(kRandomDoublesSeed);
    std::vector<double> drawn;
    drawn.reserve(kRandomDoublesCount);
    while (drawn.size() < kRandomDoublesCount) {
      const double value = mirvane::FromBits(random.Next());
      // A pattern whose exponent bits are all set, about one in 2048, is an infinity or a NaN; it
      // is dropped and another drawn, so the count still comes out at 1024.
      if (std::isfinite(value)) drawn.push_back(value);
    }
    return drawn;
  }();
  return values;
}

// The corpus writes exponents without a sign, so a number ends at the first
// character that is neither a digit, a point nor an exponent letter.
const std::vector<std::string>& CorpusNumberTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> found;
    for (const std::string& text : RandomCorpus()) {
      for (std::size_t i = 0; i < text.size();) {
        if (!InNumber(text[i])) {
          ++i;
          continue;
        }
        // "12+2E10*3" yields "12", "2E10" and "3"; the character at i belongs to the number, so
        // end always moves past it.
        std::size_t end = i;
        while (end < text.size() && InNumber(text[end])) ++end;
        found.push_back(text.substr(i, end - i));
        i = end;
      }
    }
    return found;
  }();
  return texts;
}

const std::vector<std::string>& ShortestTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> written;
    for (double value : RandomDoubles()) {
      char text[32];
      const auto result =
          std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
      // to_chars writes no terminating zero, so result.ptr marks the end. The longest text takes
      // 24 characters, as in -2.2250738585072014e-308, and fits.
      written.emplace_back(text, result.ptr);
    }
    return written;
  }();
  return texts;
}
