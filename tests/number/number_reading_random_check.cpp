// SPDX-License-Identifier: MIT
// The long check of the integer rounding of number reading against the C
// library's strtod, on as many random cases as asked for, spread over threads:
//
//   number_reading_random_check [cases [threads [seed]]]
//
// Each case is a significand and a power of ten, written as a text: random
// digits of every length up to 19 with powers over the whole range of
// doubles, the shortest texts of random doubles, and points halfway between
// two doubles cut to 19 digits or less, with their neighbours. Both the
// integer rounding itself (where it decides) and ReadNumber on the text must
// give strtod's double. Prints the count of cases, of those the integer
// rounding decided, and of mismatches with a few examples; exits with 1 when
// there was a mismatch.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "nearest_double.h"
#include "read_number.h"
#include "random_check.h"
#include "same_double.h"

namespace {

using mirvane::Bits;
using mirvane::FromBits;

struct Share {
  std::uint64_t cases = 0;
  std::uint64_t decided = 0;
  std::uint64_t mismatches = 0;
  std::string examples;
};

constexpr int kShownExamples = 5;

void Check(std::uint64_t significand, int exponent, Share& share) {
  if (significand == 0) return;
  char text[48];
  const int length = std::snprintf(text, sizeof text, "%llue%d",
                                   static_cast<unsigned long long>(significand), exponent);
  const double expected = std::strtod(text, nullptr);
  ++share.cases;
  bool wrong = Bits(mirvane::ReadNumber(text)) != Bits(expected);
  if (const auto quick = mirvane::NearestDoubleByProduct(significand, exponent)) {
    ++share.decided;
    wrong = wrong || Bits(*quick) != Bits(expected);
  }
  if (!wrong) return;
  if (++share.mismatches <= kShownExamples) {
    share.examples += std::string(text, static_cast<std::size_t>(length)) + "\n";
  }
}

// The decimal digits of a positive finite double, 17 of them, as significand
// and power of its last digit.
void SeventeenDigits(double value, std::uint64_t& significand, int& exponent) {
  char text[40];
  std::snprintf(text, sizeof text, "%.16e", value);
  significand = 0;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  exponent = std::atoi(p + 1) - 16;
}

void Run(std::uint64_t cases, std::uint64_t seed, Share& share) {
  std::mt19937_64 random(seed);
  while (share.cases < cases) {
    switch (random() % 3) {
      case 0: {  // random digits, any power
        const int digits = static_cast<int>(random() % 19) + 1;
        std::uint64_t significand = 0;
        for (int i = 0; i < digits; ++i) significand = significand * 10 + random() % 10;
        Check(significand, static_cast<int>(random() % 680) - 360, share);
        break;
      }
      case 1: {  // the shortest text of a random double
        const double value = FromBits(random() >> 1);
        if (!std::isfinite(value) || value == 0) break;
        char text[40];
        *std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific).ptr =
            '\0';
        std::uint64_t significand = 0;
        int fraction = 0;
        bool afterPoint = false;
        const char* p = text;
        for (; *p != 'e'; ++p) {
          if (*p == '.') {
            afterPoint = true;
            continue;
          }
          significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
          fraction += afterPoint ? 1 : 0;
        }
        Check(significand, std::atoi(p + 1) - fraction, share);
        break;
      }
      default: {  // near the point halfway between a random double and the next
        const double value = FromBits(random() >> 1);
        const double next = std::nextafter(value, HUGE_VAL);
        if (!std::isfinite(next) || value == 0) break;
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        int lowExponent = 0;
        int highExponent = 0;
        SeventeenDigits(value, low, lowExponent);
        SeventeenDigits(next, high, highExponent);
        if (lowExponent != highExponent) break;
        // The midpoint to one more digit, and its neighbours there.
        const std::uint64_t middle = (low + high) * 5;
        for (std::uint64_t delta : {0, 1, 2}) {
          Check(middle - delta, lowExponent - 1, share);
          Check(middle + delta, lowExponent - 1, share);
        }
        break;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const mirvane::RandomCheckRun run = mirvane::ReadRandomCheckRun(argc, argv);
  double seconds = 0;
  const std::vector<Share> shares = mirvane::RunOnThreads<Share>(run, Run, seconds);
  Share total;
  for (const Share& share : shares) {
    total.cases += share.cases;
    total.decided += share.decided;
    total.mismatches += share.mismatches;
    std::fputs(share.examples.c_str(), stdout);
  }
  std::printf(
      "%llu cases, %llu decided by the integer rounding, %llu mismatches, %u threads, %.1f s\n",
      static_cast<unsigned long long>(total.cases), static_cast<unsigned long long>(total.decided),
      static_cast<unsigned long long>(total.mismatches), run.threads, seconds);
  return total.mismatches == 0 ? 0 : 1;
}
