// SPDX-License-Identifier: MIT
// The last stage: the value, from the postfix token list or in one pass.
#include <limits>
#include <typeinfo>

#include "expression_evaluator.h"
#include "one_pass_value.h"
#include "postfix_evaluation.h"
#include "stage_run.h"

namespace mirvane {

namespace {

double NotANumber() noexcept { return std::numeric_limits<double>::quiet_NaN(); }

}  // namespace

double STDMETHODCALLTYPE ExpressionEvaluator::Evaluate() noexcept {
  if (evaluated) return result;
  if (expressionLost) return NotANumber();
  if (TakesOnePass()) return EvaluateInOnePass();
  stageAbandoned = false;
  if (!tokenized) Tokenize();
  if (!stageAbandoned && !postfixBuilt) ConvertToPostfix();
  if (stageAbandoned) return NotANumber();
  return RunStage(
      [this] {
        result = EvaluatePostfixTokens();
        evaluated = true;
        return result;
      },
      NotANumber);
}

double ExpressionEvaluator::EvaluatePostfixTokens() const {
  PostfixEvaluation evaluation;
  FeedTokens(postfixTokens, evaluation);
  return evaluation.Value();
}

// The chain would run every stage, each for the first time. An object of a
// derived class may have any stage overridden, so its chain always runs.
bool ExpressionEvaluator::TakesOnePass() const noexcept {
  return expression != nullptr && !tokenized && typeid(*this) == typeid(ExpressionEvaluator);
}

// A pass abandoned for lack of memory leaves everything as it was, so that the
// next Evaluate tries again.
double ExpressionEvaluator::EvaluateInOnePass() noexcept {
  return RunStage(
      [this] {
        result = OnePassValue(expression);
        whitespaceRemoved = true;
        tokenized = true;
        postfixBuilt = true;
        evaluated = true;
        infixSource = expression;
        postfixUnbuilt = true;
        return result;
      },
      NotANumber);
}

}  // namespace mirvane
