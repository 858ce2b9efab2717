// SPDX-License-Identifier: MIT
// An evaluator keeps its storage from one expression to the next: once it has
// held texts as long as the next one, SetExpression, the two text getters and
// Evaluate need no memory at all; and a text that does not fit and cannot be
// copied is not set.
#include <cmath>
#include <cstring>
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

struct Answers {
  std::string infixText;
  std::string postfixText;
  double value;
  // Whether the texts were those of expected, when it was given.
  bool textsRight;
};

// SetExpression and Evaluate, with both texts asked for first when withTexts
// is set. Against expected, the texts are compared in place: copying them, or
// a failure's message, would ask for memory.
Answers Calls(ExpressionEvaluator& evaluator, const std::string& text, bool withTexts,
              const Answers* expected = nullptr) {
  evaluator.SetExpression(text.c_str());
  Answers answers{"", "", 0.0, true};
  if (withTexts) {
    const char* infix = evaluator.GetInfixText();
    const char* postfix = evaluator.GetPostfixText();
    if (expected == nullptr) {
      answers.infixText = infix;
      answers.postfixText = postfix;
    } else {
      answers.textsRight = std::strcmp(infix, expected->infixText.c_str()) == 0 &&
                           std::strcmp(postfix, expected->postfixText.c_str()) == 0;
    }
  }
  answers.value = evaluator.Evaluate();
  return answers;
}

class EvaluatorStorageTest : public testing::TestWithParam<bool> {};

TEST_P(EvaluatorStorageTest, TheCallsNeedNoMemoryOnceTheTextsFit) {
  const bool withTexts = GetParam();
  ExpressionEvaluator reference;
  ExpressionEvaluator evaluator;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : kTexts) Calls(evaluator, text, withTexts);
  }
  for (const std::string& text : kTexts) {
    const Answers right = Calls(reference, text, withTexts);
    FailurePlan noMemory(FailurePlan::Kind::kFromTheNthOn, 1);
    Answers answers;
    {
      allocation_control::ScopedGate gate(noMemory);
      answers = Calls(evaluator, text, withTexts, &right);
    }
    EXPECT_FALSE(noMemory.RefusedAny()) << Shown(text) << " asked for memory";
    EXPECT_TRUE(answers.textsRight) << Shown(text);
    EXPECT_TRUE(SameDouble(answers.value, right.value)) << Shown(text);
  }
}

INSTANTIATE_TEST_SUITE_P(ValueOrTextsToo, EvaluatorStorageTest, testing::Bool());

// Nothing of the text before passes for the one that could not be copied:
// both texts are empty and the value NaN until the next text. A Reset goes
// back to the tokens of the text before, as ever.
TEST(EvaluatorStorageLossTest, ATextThatCannotBeCopiedIsNotSet) {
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
