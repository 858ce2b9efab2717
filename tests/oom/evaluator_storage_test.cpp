// SPDX-License-Identifier: MIT
// An evaluator keeps its storage from one expression to the next: once it has
// held texts as long as the next one, SetExpression and Evaluate need no memory
// at all; and a text that does not fit and cannot be copied is not set.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "allocation_control.h"
#include "expression_evaluator.h"
#include "failure_plan.h"
#include "mirvane.h"
#include "oom_texts.h"
#include "same_double.h"

namespace mirvane {
namespace {

const std::vector<std::string> kTexts = {
    "2*(3+4)", "0.1+0.2", " 1 000 + 2 * - 3 ", "1e+2", "12(3+4", "()", "", "(1+2)*(3+4)/5-6"};

TEST(EvaluatorStorageTest, SetExpressionAndEvaluateNeedNoMemoryOnceTheTextsFit) {
  ExpressionEvaluator reference;
  ExpressionEvaluator evaluator;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : kTexts) {
      evaluator.SetExpression(text.c_str());
      evaluator.Evaluate();
    }
  }
  for (const std::string& text : kTexts) {
    reference.SetExpression(text.c_str());
    const double right = reference.Evaluate();
    FailurePlan noMemory(FailurePlan::Kind::kFromTheNthOn, 1);
    double value;
    {
      allocation_control::ScopedGate gate(noMemory);
      evaluator.SetExpression(text.c_str());
      value = evaluator.Evaluate();
    }
    EXPECT_FALSE(noMemory.RefusedAny()) << Shown(text) << " asked for memory";
    EXPECT_TRUE(SameDouble(value, right)) << Shown(text);
  }
}

// Nothing of the text before passes for the one that could not be copied:
// both texts are empty and the value NaN until the next text. A Reset goes
// back to the tokens of the text before, as ever.
TEST(EvaluatorStorageTest, ATextThatCannotBeCopiedIsNotSet) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("1+2");
  EXPECT_EQ(evaluator.Evaluate(), 3.0);
  const std::string longer(100, '7');
  FailurePlan noMemory(FailurePlan::Kind::kFromTheNthOn, 1);
  double value;
  {
    allocation_control::ScopedGate gate(noMemory);
    evaluator.SetExpression(longer.c_str());
    value = evaluator.Evaluate();
  }
  EXPECT_TRUE(noMemory.RefusedAny());
  EXPECT_TRUE(std::isnan(value));
  EXPECT_STREQ(evaluator.GetInfixText(), "");
  EXPECT_STREQ(evaluator.GetPostfixText(), "");
  EXPECT_TRUE(std::isnan(evaluator.Evaluate()));
  evaluator.Reset();
  EXPECT_STREQ(evaluator.GetPostfixText(), "[1] [2] +");
  EXPECT_EQ(evaluator.Evaluate(), 3.0);
  evaluator.SetExpression(longer.c_str());
  EXPECT_STREQ(evaluator.GetInfixText(), "[7.77778e+099]");
}

}  // namespace
}  // namespace mirvane
