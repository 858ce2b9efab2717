// SPDX-License-Identifier: MIT
// The one pass from text to value, TovrelExpr and Evaluate on an object whose
// stages have not run, gives what the stages give, bit for bit, and the texts
// that the stages would have written. Whitespace is skipped as the text is
// read, so the cases where it joins the parts of a number are the ones to see.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "mirvane.h"
#include "one_pass_comparison.h"
#include "random_text.h"
#include "same_double.h"

namespace mirvane {
namespace {

struct BlankCase {
  const char* text;
  double value;
};

const BlankCase kBlankCases[] = {
    {"1 000", 1000},
    {"1 2", 12},
    {"- 3", -3},
    {"2 * - 3", -6},
    {"2 - 3", -1},
    {"- (2 + 3)", -5},
    {"1 e 2", 100},
    {"1 e+2", 102},
    {"1e +2", 102},
    {"1e+ 2", 102},
    {"1e -2", 0.01 - 2},
    {"1D\t-2", 0.01 - 2},
    {"1e *2", 2},
    {"1e+ -2", -1},
    {"7 / 2", 3.5},
    {"1 e - 1", 0.1 - 1},
    {"1 d 2", 100},
    {"3 . 5", 3.5},
    {"3. 5", 3.5},
    {". 5", 0.5},
    {"\v 3", 3},
    {"\v\t3 + 1", 4},
    {"1 000 + 2 000 * - 3", -5000},
    {"(1 + 2) * 3", 9},
    {"12 (3 + 4", 0},
    {"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0",
     1234567890123456789012345678901234567890.0},
    {"0 . 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 e 4 0", 1e4},
    {" \t\r\n ", 0},
    {"", 0},
};

class OnePassBlankTest : public testing::TestWithParam<BlankCase> {};

TEST_P(OnePassBlankTest, ReadsTheTextAsIfItsBlanksWereRemoved) {
  const double value = TovrelExpr(GetParam().text);
  EXPECT_TRUE(SameDouble(value, GetParam().value))
      << "value " << value << " expected " << GetParam().value;
  for (bool infixTextFirst : {true, false}) {
    EXPECT_EQ(DifferencesFromStages(GetParam().text, infixTextFirst), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, OnePassBlankTest, testing::ValuesIn(kBlankCases));

constexpr char kAlphabet[] = "0123456789012345678901234567890..eEdD+-*/(){}[]()--   \t\vx#";

TEST(OnePassTest, AgreesWithTheStagesOnRandomTexts) {
  std::mt19937 random(20260114);
  for (int i = 0; i < 100000; ++i) {
    const std::string text = RandomText(random, kAlphabet, 48);
    ASSERT_EQ(DifferencesFromStages(text.c_str(), i % 2 == 0), "") << "text «" << text << "»";
  }
}

}  // namespace
}  // namespace mirvane
