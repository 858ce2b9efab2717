// SPDX-License-Identifier: MIT
// Once the infix text is written, the postfix text copies its number texts; it
// must be the same text as one written afresh from the postfix tokens.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "expression_evaluator.h"
#include "random_text.h"

namespace mirvane {
namespace {

constexpr char kAlphabet[] = "0123456789012345678901234567890.....eEdD+-*/(){}[]()--  x#\v";

TEST(PostfixTextReuseTest, EqualsTheTextWrittenFromTheTokens) {
  std::mt19937 random(20261222);
  ExpressionEvaluator evaluator;
  for (int i = 0; i < 200000; ++i) {
    const std::string expression = RandomText(random, kAlphabet, 40);
    evaluator.SetExpression(expression.c_str());
    evaluator.GetInfixText();
    const std::string reused = evaluator.GetPostfixText();
    // After a reset the infix text is gone and the postfix text is written
    // from the tokens that the last tokenizing left.
    evaluator.Reset();
    ASSERT_EQ(reused, evaluator.GetPostfixText()) << "expression «" << expression << "»";
  }
}

}  // namespace
}  // namespace mirvane
