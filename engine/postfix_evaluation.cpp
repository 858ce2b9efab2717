// SPDX-License-Identifier: MIT
// The last stage: the postfix tokens run on a stack of doubles.
#include "postfix_evaluation.h"

#include <limits>

#include "double_arithmetic.h"
#include "expression_evaluator.h"
#include "small_stack.h"

namespace mirvane {

double ApplyOperator(double left, char op, double right) noexcept {
  switch (op) {
    case '+':
      return left + right;
    case '-':
      return left - right;
    case '*':
      return left * right;
    case '/':
      // Division by zero raises no error: 1/0 gives infinity and 0/0 gives NaN, which later
      // operators carry on.
      return left / right;
    default:
      return 0.0;
  }
}

double STDMETHODCALLTYPE ExpressionEvaluator::Evaluate() noexcept {
  if (evaluated) return result;
  if (expressionLost) return std::numeric_limits<double>::quiet_NaN();
  // Clears the mark of an earlier failed attempt, so that the test below sees only a failure of
  // the stages run by this call.
  stageAbandoned = false;
  if (!tokenized) Tokenize();
  if (!stageAbandoned && !postfixBuilt) ConvertToPostfix();
  if (stageAbandoned) return std::numeric_limits<double>::quiet_NaN();
  double value;
  try {
    value = EvaluatePostfixTokens();
  } catch (...) {
    // Neither result nor evaluated is set on this path, so the next call tries again instead of
    // returning a cached NaN.
    return std::numeric_limits<double>::quiet_NaN();
  }
  result = value;
  evaluated = true;
  return value;
}

namespace {

using OperandStack = SmallStack<double, 32>;

// A missing operand counts as 0.0, as the tokenizer reads a missing number as 0.
double PopOperand(OperandStack& operands) noexcept {
  if (operands.empty()) return 0.0;
  const double top = operands.top();
  operands.pop();
  return top;
}

}  // namespace

double ExpressionEvaluator::EvaluatePostfixTokens() const {
  OperandStack operands;
  for (const Token& token : postfixTokens) {
    if (token.isOperator == 0) {
      operands.push(token.value);
      continue;
    }
    // The right operand was pushed last and so comes off first: 8 2 / gives 4. A lone operand
    // becomes the right one, so 5 - gives 0 - 5 = -5.
    const double right = PopOperand(operands);
    const double left = PopOperand(operands);
    operands.push(ApplyOperator(left, token.op, right));
  }
  // Operands left below the top are ignored: the postfix list 2 3 gives 3.
  return operands.empty() ? 0.0 : operands.top();
}

}  // namespace mirvane
