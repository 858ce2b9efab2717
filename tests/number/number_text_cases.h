// SPDX-License-Identifier: MIT
// Doubles that put the quick rounding of number texts to the test where it is
// most likely to go wrong, shared by the unit test and the long check.
#ifndef MIRVANE_TESTS_NUMBER_NUMBER_TEXT_CASES_H
#define MIRVANE_TESTS_NUMBER_NUMBER_TEXT_CASES_H

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "number_text.h"
#include "number_text_exact.h"
#include "number_text_internal.h"
#include "same_double.h"

namespace mirvane {

namespace number_text_cases {

using Random = std::mt19937_64;

constexpr int kSmallestDecimalExponent = -324;
constexpr int kLargestDecimalExponent = 308;
constexpr int kMostDigits = 17;

// The double that many ulps above a non-negative value, or below it for a
// negative count; past the largest double the steps run into infinity and NaN,
// valid inputs too.
inline double Step(double value, std::int64_t steps) {
  return FromBits(Bits(value) + static_cast<std::uint64_t>(steps));
}

inline std::string RandomDigits(Random& random, int count) {
  std::string digits(static_cast<std::size_t>(count), '0');
  digits[0] = static_cast<char>('1' + random() % 9);
  for (int i = 1; i < count; ++i)
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + random() % 10);
  return digits;
}

// The double nearest to digits (the first one not 0) placed so that the first
// stands for 10^exponent; 0 or infinity when out of range.
inline double Scaled(const std::string& digits, int exponent) {
  const std::string text =
      digits + "e" + std::to_string(exponent - static_cast<int>(digits.size()) + 1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) value = exponent < 0 ? 0.0 : HUGE_VAL;
  return value;
}

inline double RandomBitPattern(Random& random) { return FromBits(random()); }

inline double RandomSubnormal(Random& random) {
  constexpr std::uint64_t kSignificandBits = (std::uint64_t{1} << 52) - 1;
  return FromBits(random() & kSignificandBits);
}

inline double RandomDecimal(Random& random, int digitCount, int exponent) {
  return Scaled(RandomDigits(random, digitCount), exponent);
}

// Deepest tail used around a rounding point: 10^-16 of a unit of the seventh
// digit is below the resolution of any double.
constexpr int kDeepestTail = 16;

// A random seven-digit number ending in 5, the point where the six-digit
// rounding turns, moved by a tail of the given depth: side 0 the point itself,
// side +1 a 1 that many zeros behind it, side -1 the 5 lowered to 4 and
// followed by that many nines plus one.
inline double NearRoundingPoint(Random& random, int exponent, int side, int depth) {
  std::string digits = RandomDigits(random, 6);
  if (side == 0) {
    digits += '5';
  } else if (side > 0) {
    digits += '5' + std::string(static_cast<std::size_t>(depth), '0') + '1';
  } else {
    digits += '4' + std::string(static_cast<std::size_t>(depth) + 1, '9');
  }
  return Scaled(digits, exponent);
}

// One case of any of the kinds above, with a random pick of kind and place;
// the long check runs on these.
inline double RandomCase(Random& random) {
  const auto exponent = [&random] {
    return kSmallestDecimalExponent +
           static_cast<int>(random() % (kLargestDecimalExponent - kSmallestDecimalExponent + 1));
  };
  const auto steps = [&random](int most) {
    return static_cast<std::int64_t>(random() % (2 * most + 1)) - most;
  };
  switch (random() % 8) {
    case 0:
    case 1:
      return RandomBitPattern(random);
    case 2:
      return RandomDecimal(random, 1 + static_cast<int>(random() % kMostDigits), exponent());
    case 3:
    case 4: {
      const int side = static_cast<int>(random() % 3) - 1;
      const int depth = static_cast<int>(random() % (kDeepestTail + 1));
      return Step(NearRoundingPoint(random, exponent(), side, depth), steps(8));
    }
    case 5:
      return RandomSubnormal(random);
    case 6:
      return static_cast<double>(random() % 100000000000000000);
    default: {
      const int kind = static_cast<int>(random() % 3);
      if (kind == 0) return Step(Scaled("1", exponent()), steps(1000));
      if (kind == 1) return Step(DBL_MAX, -static_cast<std::int64_t>(random() % 100000));
      return Step(DBL_MIN, steps(100000));
    }
  }
}

// Compares the text of value by the quick path and by the 17-digit path, and
// keeps a few of the values where they differ.
class Comparison {
 public:
  void Check(double value) {
    ++caseCount;
    char quick[kNumberTextCapacity];
    char exact[kNumberTextCapacity];
    const std::size_t quickLength = WriteNumberText(value, quick);
    const std::size_t exactLength = WriteNumberTextExact(value, exact);
    if (quickLength == exactLength && std::memcmp(quick, exact, quickLength) == 0) return;
    if (++mismatchCount <= kKeptExamples) {
      char hex[64];
      const auto end = std::to_chars(hex, hex + sizeof hex, value, std::chars_format::hex).ptr;
      keptExamples += std::string(hex, end) + ": quick «" + std::string(quick, quickLength) +
                      "», exact «" + std::string(exact, exactLength) + "»\n";
    }
  }

  // Also checks the neighbours up to steps ulps away on either side.
  void CheckAround(double value, int steps) {
    for (int i = -steps; i <= steps; ++i) Check(Step(value, i));
  }

  std::uint64_t Cases() const { return caseCount; }
  std::uint64_t Mismatches() const { return mismatchCount; }
  const std::string& Examples() const { return keptExamples; }

 private:
  static constexpr std::uint64_t kKeptExamples = 10;
  std::uint64_t caseCount = 0;
  std::uint64_t mismatchCount = 0;
  std::string keptExamples;
};

}  // namespace number_text_cases

}  // namespace mirvane

#endif
