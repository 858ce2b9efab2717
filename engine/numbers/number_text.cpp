// SPDX-License-Identifier: MIT
#include "number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "double_arithmetic.h"
#include "double_bits.h"
#include "number_text_internal.h"
#include "number_text_layout.h"
#include "powers_of_ten.h"

namespace mirvane {

namespace number_text_internal {
namespace {

// Seventeen digits d.dddddddddddddddd stand for an integer in [10^16, 10^17);
// the last eleven of them are what the rounding to six digits cuts away.
constexpr int kExpandedDigits = 17;
constexpr std::uint64_t kCutAway = 100000000000;
constexpr std::uint64_t kHalfOfCutAway = kCutAway / 2;

// Room for the longest scientific text to_chars writes for a positive double
// with seventeen digits, «1.2345678901234567e-308».
constexpr std::size_t kScientificCapacity = 32;

// A scientific text's digits as one integer, and the decimal exponent of the
// first of them.
struct ScientificDigits {
  std::uint64_t significand;
  int exponent;
};

ScientificDigits ParseScientific(const char* first, const char* last) {
  ScientificDigits parsed{0, 0};
  const char* p = first;
  for (; *p != 'e'; ++p) {
    if (*p != '.') {
      parsed.significand = parsed.significand * 10 + static_cast<std::uint64_t>(*p - '0');
    }
  }
  ++p;
  const bool negative = *p == '-';
  int magnitude = 0;
  for (++p; p != last; ++p) magnitude = magnitude * 10 + (*p - '0');
  parsed.exponent = negative ? -magnitude : magnitude;
  return parsed;
}

constexpr std::uint32_t kSixDigitsEnd = 1000000;
constexpr std::uint32_t kSixDigitsStart = 100000;

// A carry out of the sixth digit turns 999999 into 100000 of the next decade.
SixDigits CarryIntoExponent(std::uint32_t digits, int exponent) {
  if (digits == kSixDigitsEnd) return {kSixDigitsStart, exponent + 1};
  return {digits, exponent};
}

SixDigits RoundOnSeventhDigit(std::uint64_t seventeen, int exponent) {
  auto digits = static_cast<std::uint32_t>(seventeen / kCutAway);
  if (seventeen % kCutAway >= kHalfOfCutAway) ++digits;
  return CarryIntoExponent(digits, exponent);
}

// Powers of ten as the compiler rounds them: 10^(16 i) for i in [-19, 19], and
// the exact 10^j for j in [0, 15]. Two products reach every scale a normal
// double needs without leaving the normal range on the way.
constexpr int kCoarseStep = 16;
constexpr int kCoarseOffset = 19;
constexpr double kCoarsePowersOfTen[] = {
    1e-304, 1e-288, 1e-272, 1e-256, 1e-240, 1e-224, 1e-208, 1e-192, 1e-176, 1e-160,
    1e-144, 1e-128, 1e-112, 1e-96,  1e-80,  1e-64,  1e-48,  1e-32,  1e-16,  1e0,
    1e16,   1e32,   1e48,   1e64,   1e80,   1e96,   1e112,  1e128,  1e144,  1e160,
    1e176,  1e192,  1e208,  1e224,  1e240,  1e256,  1e272,  1e288,  1e304};

// magnitude times 10^power, for power in [-304, 319].
double Scale(double magnitude, int power) {
  const int shifted = power + kCoarseStep * kCoarseOffset;
  return magnitude * kCoarsePowersOfTen[shifted / kCoarseStep] *
         kExactPowersOfTen[shifted % kCoarseStep];
}

// floor(binaryExponent * log10(2)) for |binaryExponent| up to 1100, kept to
// non-negative operands so that no shift of a negative number is needed.
int FloorLog10OfPowerOfTwo(int binaryExponent) {
  constexpr int kLog10Of2Times2To20 = 315653;
  constexpr int kBias = 400;
  return ((binaryExponent * kLog10Of2Times2To20 + (kBias << 20)) >> 20) - kBias;
}

int BinaryExponent(double normal) {
  constexpr int kExponentBias = 1023;
  return static_cast<int>((BitsOfDouble(normal) >> 52) & 0x7ff) - kExponentBias;
}

// Why the quick rounding is exact. With X the decimal exponent of V and
// n = floor(V 10^(5-X)), the 17-digit expansion E rounds up to n + 1 exactly
// when E reaches the rounding point B = (n + 1/2) 10^(X-5). E being V rounded
// to seventeen digits, that holds when V >= B - 10^(X-16)/2 and fails when V is
// below, a tie right on it aside. Scaled by 10^(5-X), the threshold lies at
// n + 1/2 - 5e-12. The scaled value z computed here carries three rounding
// errors of at most 2^-53 each (the coarse power of ten and the two products)
// on a value below 10^6, so it lies within 3.4e-10 of the true one. So when
// the fraction of z is more than kUndecided away from one half, V lies on the
// same side of the threshold as z. A fraction near 0 or 1 may belong to the
// neighbouring n, which rounds to the same six digits. The decimal exponent
// estimated from the binary one is X or X - 1, and the scaled value tells
// which; next to a power of ten it may come out just outside [10^5, 10^6),
// where a fraction near 1 or the carry give the same digits as the exact X.
constexpr double kUndecided = 1e-9;

}  // namespace

SixDigits RoundSeventeenDigits(double magnitude) {
  char text[kScientificCapacity];
  const auto written = std::to_chars(text, text + sizeof text, magnitude,
                                     std::chars_format::scientific, kExpandedDigits - 1);
  const ScientificDigits parsed = ParseScientific(text, written.ptr);
  return RoundOnSeventhDigit(parsed.significand, parsed.exponent);
}

std::optional<SixDigits> TryRoundQuickly(double magnitude) {
  if (magnitude < DBL_MIN) return std::nullopt;
  int exponent = FloorLog10OfPowerOfTwo(BinaryExponent(magnitude));
  double scaled = Scale(magnitude, kDigits - 1 - exponent);
  if (scaled >= kSixDigitsEnd) {
    ++exponent;
    scaled = Scale(magnitude, kDigits - 1 - exponent);
  }
  auto digits = static_cast<std::uint32_t>(scaled);
  const double fraction = scaled - static_cast<double>(digits);
  if (std::fabs(fraction - 0.5) <= kUndecided) return std::nullopt;
  if (fraction > 0.5) ++digits;
  return CarryIntoExponent(digits, exponent);
}

namespace {

SixDigits RoundPreferringQuickly(double magnitude) {
  if (const auto quick = TryRoundQuickly(magnitude)) return *quick;
  return RoundSeventeenDigits(magnitude);
}

}  // namespace

}  // namespace number_text_internal

std::size_t WriteNumberText(double value, char* out) {
  return number_text_internal::WriteNumberTextRoundedBy<
      number_text_internal::RoundPreferringQuickly>(value, out);
}

}  // namespace mirvane
