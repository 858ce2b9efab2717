// SPDX-License-Identifier: MIT
// On a plain text the evaluator gives what IEEE 754 double arithmetic gives,
// bit for bit: the signs of zeros, infinities and NaN included. The value of
// reference is worked out from the grammar of plain arithmetic alone.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "mirvane.h"
#include "plain_arithmetic.h"
#include "same_double.h"

namespace mirvane {
namespace {

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct PlainCase {
  const char* text;
  double value;
};

const double kInfinity = std::numeric_limits<double>::infinity();

// The reference itself, on cases whose values are known.
const PlainCase kPlainCases[] = {
    {"-0", -0.0},
    {"0*-1", -0.0},
    {"-0-0", -0.0},
    {"-0+0", 0.0},
    {"0-0", 0.0},
    {"-0*-0", 0.0},
    {"1/-0", -kInfinity},
    {"-1/0", -kInfinity},
    {"1e999", kInfinity},
    {"-1d999*-1", kInfinity},
    {"1/1e400", 0.0},
    {"-1/1e400", -0.0},
    {"1/1e308/1e15", 1 / 1e308 / 1e15},
    {".00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000494065645841246544",
     4.94065645841246544e-324},
    {"1 - 2 - 3", -4},
    {"8 / 4 / 2", 1},
    {"1 + 2 * 3", 7},
    {"( 1 + 2 ) * 3", 9},
    {"2*-3", -6},
    {"1--3", 4},
    {"- 3", -3},
    {"\t.5\r\n+\n5.", 5.5},
    {"0.1+0.2", 0.30000000000000004},
    {"1d2+1D2+1e2+1E2", 400},
    {"((((7))))", 7},
};

class PlainValueTest : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainValueTest, EvaluatorAndReferenceGiveTheKnownValue) {
  const PlainCase& c = GetParam();
  ASSERT_TRUE(RecognizePlain(c.text).plain) << c.text;
  EXPECT_TRUE(SameDouble(PlainValue(c.text), c.value)) << c.text;
  EXPECT_TRUE(SameDouble(TovrelExpr(c.text), c.value)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainValueTest, testing::ValuesIn(kPlainCases));

TEST(PlainValueTest, NotANumberHasTheSameBitsAsTheArithmeticGivesIt) {
  for (const char* text : {"0/0", "1e999-1e999", "0*1e999", "(0/0)*-2", "1+1e999*0"}) {
    ASSERT_TRUE(std::isnan(PlainValue(text))) << text;
    EXPECT_EQ(Bits(TovrelExpr(text)), Bits(PlainValue(text))) << text;
  }
}

TEST(PlainValueTest, RandomPlainTextsGiveTheArithmeticsValueBitForBit) {
  std::mt19937 random(18);
  int nonFinite = 0;
  int negativeZeros = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::string text = RandomPlainText(random, 1 + i % 40);
    ASSERT_TRUE(RecognizePlain(text).plain) << "«" << text << "»";
    const double expected = PlainValue(text);
    const double value = TovrelExpr(text.c_str());
    ASSERT_EQ(Bits(value), Bits(expected)) << "«" << text << "»: " << value << " for " << expected;
    nonFinite += std::isfinite(expected) ? 0 : 1;
    negativeZeros += expected == 0.0 && std::signbit(expected) ? 1 : 0;
  }
  // The texts reach the values that a bit-for-bit comparison is there for.
  EXPECT_GT(nonFinite, 1000);
  EXPECT_GT(negativeZeros, 100);
}

}  // namespace
}  // namespace mirvane
