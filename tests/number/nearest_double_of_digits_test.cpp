// SPDX-License-Identifier: MIT
// NearestDoubleOfDigits tells an overflow and the range below the normal
// doubles from the digits. With a from_chars that reports a range error for
// every result that is not a normal double and leaves the value unset, as a
// library that follows LWG 3081 may, it gives the doubles that the standard
// library's gives, on and next to the points where rounding changes.
#include "nearest_double_of_digits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "exact_decimal.h"
#include "same_double.h"

namespace mirvane {
namespace {

struct StandardFromChars {
  std::from_chars_result operator()(const char* first, const char* last, double& value) const {
    return std::from_chars(first, last, value, std::chars_format::general);
  }
};

// A subnormal, zero or infinite result is out of range, and the value is left
// as it was.
struct RangeReportingFromChars {
  std::from_chars_result operator()(const char* first, const char* last, double& value) const {
    double read = 0.0;
    std::from_chars_result result = std::from_chars(first, last, read, std::chars_format::general);
    if (result.ec == std::errc() && !std::isnormal(read)) {
      result.ec = std::errc::result_out_of_range;
    } else if (result.ec == std::errc()) {
      value = read;
    }
    return result;
  }
};

// The same, with a value that no text here reads as written where it reports
// the error.
struct ScribblingFromChars {
  std::from_chars_result operator()(const char* first, const char* last, double& value) const {
    const std::from_chars_result result = RangeReportingFromChars()(first, last, value);
    if (result.ec != std::errc()) value = 12345.0;
    return result;
  }
};

// d1.d2...dk times 10^leadingExponent, as NearestDoubleOfDigits takes it.
struct Digits {
  std::string digits;
  std::int64_t leadingExponent;
};

double ByStrtod(const Digits& number) {
  const std::string text = "0." + number.digits + "e" + std::to_string(number.leadingExponent + 1);
  return std::strtod(text.c_str(), nullptr);
}

template <typename FromChars>
double Nearest(const Digits& number) {
  return NearestDoubleOfDigits(number.digits.data(), number.digits.size(), number.leadingExponent,
                               FromChars());
}

void ExpectEveryFromCharsGivesWhatStrtodGives(const Digits& number) {
  const double expected = ByStrtod(number);
  SCOPED_TRACE(testing::Message() << number.digits.substr(0, 20) << "… (" << number.digits.size()
                                  << " digits) e" << number.leadingExponent << ", " << std::hexfloat
                                  << expected);
  EXPECT_EQ(Bits(Nearest<StandardFromChars>(number)), Bits(expected));
  EXPECT_EQ(Bits(Nearest<RangeReportingFromChars>(number)), Bits(expected));
  EXPECT_EQ(Bits(Nearest<ScribblingFromChars>(number)), Bits(expected));
}

// odd * 2^power itself, a least digit above it and one below it.
std::vector<Digits> OnAndAround(std::uint64_t odd, int power) {
  const ExactDecimal exact = Exactly(odd, power);
  const std::int64_t leading = exact.exponent - 1;
  return {{exact.digits, leading},
          {exact.digits + "1", leading},
          {LessOneUnit(exact.digits) + "9", leading}};
}

TEST(NearestDoubleOfDigits, TellsSubnormalsAndOverflowFromTheDigits) {
  const struct {
    std::uint64_t odd;
    int power;
  } kPoints[] = {
      // halfway points: 0 and the smallest subnormal, the first subnormals,
      // the largest subnormal and DBL_MIN, DBL_MIN and the doubles above it,
      // the last of the binade above DBL_MIN and 2^-1021 (768 digits), and
      // DBL_MAX and infinity
      {1, -1075},
      {3, -1075},
      {5, -1075},
      {9007199254740991, -1075},
      {9007199254740993, -1075},
      {9007199254740995, -1075},
      {18014398509481983, -1075},
      {18014398509481983, 970},
      {18014398509481981, 970},
      // doubles: the smallest subnormal, the largest, DBL_MIN, DBL_MAX
      {1, -1074},
      {4503599627370495, -1074},
      {1, -1022},
      {9007199254740991, 971},
  };
  for (const auto& point : kPoints) {
    for (const Digits& number : OnAndAround(point.odd, point.power)) {
      ExpectEveryFromCharsGivesWhatStrtodGives(number);
    }
  }
}

TEST(NearestDoubleOfDigits, ReadsTheShortestTextsOfRandomSubnormals) {
  std::mt19937_64 random(1074);
  for (int i = 0; i < 20000; ++i) {
    // Subnormals, and normal doubles of the lowest binades.
    const double value = FromBits(random() >> (i % 2 == 0 ? 12 : 10));
    if (value == 0) continue;
    char text[40];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const std::string written(text, static_cast<std::size_t>(end - text));
    const std::size_t letter = written.find('e');
    Digits number{written.substr(0, 1) + (letter > 2 ? written.substr(2, letter - 2) : ""),
                  std::stoll(written.substr(letter + 1))};
    EXPECT_EQ(Bits(Nearest<RangeReportingFromChars>(number)), Bits(value)) << written;
  }
}

TEST(NearestDoubleOfDigits, KnowsTheExactDigitsOfItsLimits) {
  const ExactDecimal smallestNormal = Exactly(1, -1022);
  EXPECT_EQ(digits_of_doubles::kSmallestNormal, smallestNormal.digits);
  EXPECT_EQ(digits_of_doubles::kSmallestNormalExponent, smallestNormal.exponent - 1);
  const ExactDecimal threshold = Exactly((std::uint64_t{1} << 54) - 1, 970);
  EXPECT_EQ(digits_of_doubles::kOverflowThreshold, threshold.digits);
  EXPECT_EQ(digits_of_doubles::kOverflowThresholdExponent, threshold.exponent - 1);
}

}  // namespace
}  // namespace mirvane
