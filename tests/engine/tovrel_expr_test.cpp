// SPDX-License-Identifier: MIT
// The flat export.
#include <clocale>
#include <cmath>

#include <gtest/gtest.h>

#include "comma_locale.h"
#include "expression_evaluator.h"
#include "mirvane.h"
#include "module_counts.h"

namespace mirvane {
namespace {

// Calls TovrelExpr as a client would, with one text in and one double out. The cases cover
// ordinary and non-finite values, texts without content, the module's object count and a host
// locale with a decimal comma.
TEST(TovrelExprTest, EvaluatesOneExpression) {
  EXPECT_EQ(TovrelExpr("2*(3+4)"), 14.0);
  EXPECT_EQ(TovrelExpr("0.1+0.2"), 0.30000000000000004);
  EXPECT_EQ(TovrelExpr("-1/0"), -HUGE_VAL);
  EXPECT_TRUE(std::isnan(TovrelExpr("0/0")));
}

TEST(TovrelExprTest, NothingToEvaluateGivesZero) {
  EXPECT_EQ(TovrelExpr(nullptr), 0.0);
  EXPECT_EQ(TovrelExpr(""), 0.0);
  EXPECT_EQ(TovrelExpr(" \t\r\n "), 0.0);
}

// Whitespace first is skipped, not taken for a text that holds nothing.
TEST(TovrelExprTest, ReadsWhatStandsBehindLeadingWhitespace) {
  EXPECT_EQ(TovrelExpr(" \t\r\n7"), 7.0);
  EXPECT_EQ(TovrelExpr("  -2*3"), -6.0);
  // A vertical tab is not one of the four whitespace characters that get removed, yet the number
  // behind it is still read.
  EXPECT_EQ(TovrelExpr("\v3"), 3.0);
  EXPECT_EQ(TovrelExpr(" )"), 0.0);
}

TEST(TovrelExprTest, LeavesTheObjectCountAsItFoundIt) {
  // Compared with the count before, not with zero, so objects held elsewhere do not matter.
  const LONG before = ObjectCount();
  EXPECT_EQ(TovrelExpr("1+1"), 2.0);
  EXPECT_EQ(ObjectCount(), before);
}

TEST(TovrelExprTest, DoesNotDependOnTheHostsLocale) {
  const CommaLocale locale;
  if (locale.Name() == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << locale.Name();
  // Reading that stopped at the point would give 2*2, which is 4.
  EXPECT_EQ(TovrelExpr("2.5*2"), 5.0);
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("1.5e1+2.5");
  EXPECT_STREQ(evaluator.GetInfixText(), "[15] + [2.5]");
}

}  // namespace
}  // namespace mirvane
