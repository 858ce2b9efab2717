// The flat export.
#include <clocale>
#include <cmath>

#include <gtest/gtest.h>

#include "expression_evaluator.h"
#include "mirvane.h"
#include "module_counts.h"

namespace mirvane {
namespace {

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

TEST(TovrelExprTest, LeavesTheObjectCountAsItFoundIt) {
  const LONG before = ObjectCount();
  EXPECT_EQ(TovrelExpr("1+1"), 2.0);
  EXPECT_EQ(ObjectCount(), before);
}

TEST(TovrelExprTest, DoesNotDependOnTheHostsLocale) {
  const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  const char* chosen = nullptr;
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << chosen;
  EXPECT_EQ(TovrelExpr("2.5*2"), 5.0);
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("1.5e1+2.5");
  EXPECT_STREQ(evaluator.GetInfixText(), "[15] + [2.5]");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace mirvane
