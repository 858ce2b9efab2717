// SPDX-License-Identifier: MIT
// The quick rounding of number texts against the 17-digit one, byte for byte,
// on a few million doubles picked where a flaw in the quick path would show.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "number_text_cases.h"
#include "number_text_internal.h"

namespace mirvane {
namespace {

using number_text_cases::Comparison;
using number_text_cases::Random;
using number_text_internal::TryRoundQuickly;

// One way of picking doubles together with the name its test carries. The run function feeds its
// picks to the Comparison, which counts mismatches, so a family asserts nothing itself.
struct Family {
  const char* name;
  std::function<void(Comparison&, Random&)> run;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the parameter.
void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

// Exponents at both ends of the range may yield 0 or infinity, and a step from there can give NaN.
// Those are compared like the rest.
void EveryDecimalShape(Comparison& comparison, Random& random) {
  for (int exponent = number_text_cases::kSmallestDecimalExponent;
       exponent <= number_text_cases::kLargestDecimalExponent; ++exponent) {
    for (int digits = 1; digits <= number_text_cases::kMostDigits; ++digits) {
      for (int i = 0; i < 20; ++i) {
        comparison.CheckAround(number_text_cases::RandomDecimal(random, digits, exponent), 1);
      }
    }
  }
}

// With the digits 123456 and depth 2, side 1 gives 1234565001 and side -1 gives 1234564999, just
// above and just below the turn at 1234565.
void AroundRoundingPoints(Comparison& comparison, Random& random) {
  constexpr int kSmallestExponent = -320;
  for (int exponent = kSmallestExponent; exponent <= number_text_cases::kLargestDecimalExponent;
       ++exponent) {
    for (int i = 0; i < 10; ++i) {
      // Side 0 ignores the depth, so the point itself stays outside the depth loop.
      comparison.CheckAround(number_text_cases::NearRoundingPoint(random, exponent, 0, 0), 3);
      for (int depth = 0; depth <= number_text_cases::kDeepestTail; ++depth) {
        for (int side : {-1, 1}) {
          comparison.CheckAround(
              number_text_cases::NearRoundingPoint(random, exponent, side, depth), 3);
        }
      }
    }
  }
}

// Uniform bits spread evenly over binary exponents and both signs, and about one in 2048 is an
// infinity or a NaN.
void RandomBitPatterns(Comparison& comparison, Random& random) {
  for (int i = 0; i < 1000000; ++i) {
    comparison.Check(number_text_cases::RandomBitPattern(random));
  }
}

void Subnormals(Comparison& comparison, Random& random) {
  for (int i = 0; i < 100000; ++i) comparison.Check(number_text_cases::RandomSubnormal(random));
  // Uniform significands hardly ever come out tiny, so both ends are walked one by one: up from 0,
  // and down from DBL_MIN, whose first step is the largest subnormal.
  for (int i = 0; i < 10000; ++i) {
    comparison.Check(number_text_cases::Step(0.0, i));
    comparison.Check(number_text_cases::Step(DBL_MIN, -i));
  }
}

void Extremes(Comparison& comparison, Random&) {
  // Steps go only downwards, since one ulp above DBL_MAX is already infinity.
  for (int i = 0; i < 100000; ++i) comparison.Check(number_text_cases::Step(DBL_MAX, -i));
  comparison.CheckAround(DBL_MIN, 100000);
}

// Just below a power of ten, rounding to six digits carries through all the nines and raises the
// decimal exponent: 999999.9 becomes 1000000.
void PowersOfTen(Comparison& comparison, Random&) {
  for (int exponent = number_text_cases::kSmallestDecimalExponent;
       exponent <= number_text_cases::kLargestDecimalExponent; ++exponent) {
    comparison.CheckAround(number_text_cases::Scaled("1", exponent), 200);
  }
}

void WholeNumbers(Comparison& comparison, Random& random) {
  for (int i = 0; i <= 1000000; ++i) comparison.Check(i);
  for (int i = 0; i < 100000; ++i) {
    // Below 2^53 each integer is exactly a double; the larger ones on the next line may be rounded
    // by the conversion. Adding 0.5 to a six-digit integer, as in 123456.5, gives an exact tie.
    comparison.Check(static_cast<double>(random() % (std::uint64_t{1} << 53)));
    comparison.Check(static_cast<double>(random() % 100000000000000000));
    comparison.Check(static_cast<double>(random() % 10000000) + 0.5);
  }
  // From the smallest subnormal to the largest power of two. In the normal range, the gap between
  // doubles below a power of two is generally half the gap above it.
  for (int power = -1074; power <= 1023; ++power) {
    comparison.CheckAround(std::ldexp(1.0, power), 2);
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
const Family kFamilies[] = {
    {"EveryDecimalShape", EveryDecimalShape},
    {"AroundRoundingPoints", AroundRoundingPoints},
    {"RandomBitPatterns", RandomBitPatterns},
    {"Subnormals", Subnormals},
    {"Extremes", Extremes},
    {"PowersOfTen", PowersOfTen},
    {"WholeNumbers", WholeNumbers},
};

class QuickTextTest : public ::testing::TestWithParam<Family> {};

TEST_P(QuickTextTest, WritesWhatTheSeventeenDigitPathWrites) {
  // Each family starts from the same fixed seed, so its cases don't depend on which other families
  // run, and a mismatch can be repeated.
  Random random(20240611);
  Comparison comparison;
  GetParam().run(comparison, random);
  EXPECT_EQ(comparison.Mismatches(), 0u) << "of " << comparison.Cases() << " cases:\n"
                                         << comparison.Examples();
}

INSTANTIATE_TEST_SUITE_P(Families, QuickTextTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) {
                           return std::string(info.param.name);
                         });

// The equality above would also hold if the quick path never decided; these
// make sure that it carries the ordinary values itself.
TEST(QuickRounding, DecidesTypicalValues) {
  const double kValues[] = {1,       2,
                            7,       10,
                            42,      1234,
                            123456,  1000000,
                            2.5,     0.1,
                            0.3,     3.14,
                            0.25,    1.5,
                            12.75,   0.001,
                            99.9,    1e-5,
                            6.02e23, 1.6e-19,
                            42.125,  1e100,
                            1e-300,  DBL_MAX,
                            DBL_MIN, 9007199254740992.0};
  for (double value : kValues) {
    SCOPED_TRACE(value);
    EXPECT_TRUE(TryRoundQuickly(value).has_value());
  }
}

TEST(QuickRounding, DecidesAlmostEveryNormalDouble) {
  Random random(7);
  int declined = 0;
  constexpr int kCases = 1000000;
  for (int i = 0; i < kCases; ++i) {
    double value = 0;
    // Draws again on zero, subnormals, infinities and NaN, about one pattern in 1024, so that the
    // limit below counts normal doubles only.
    do {
      value = std::fabs(number_text_cases::RandomBitPattern(random));
    } while (!std::isnormal(value));
    if (!TryRoundQuickly(value)) ++declined;
  }
  EXPECT_LE(declined, 10) << "of " << kCases;
}

// Right on a rounding point only the 17-digit expansion can tell, and in
// subnormals the quick path has no error bound.
TEST(QuickRounding, DeclinesWhereOnlyTheExpansionTells) {
  // 1024.125 is exact and lies midway between 1024.12 and 1024.13. 1.000005 has no exact double,
  // but its nearest one is too close to the tie. The last value is the largest subnormal, one ulp
  // below the DBL_MIN that must be decided above.
  const double kValues[] = {1024.125,
                            123456.5,
                            999999.5,
                            100000.5,
                            1.000005,
                            0.0001234565,
                            4.94065645841246544e-324,
                            1e-310,
                            2.2250738585072009e-308};
  for (double value : kValues) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(TryRoundQuickly(value).has_value());
  }
}

}  // namespace
}  // namespace mirvane
