// The last stage: the postfix tokens run on a stack of doubles.
#include "postfix_evaluation.h"

#include <limits>
#include <vector>

#include "expression_evaluator.h"

double ApplyOperator(double left, char op, double right) noexcept {
  switch (op) {
    case '+':
      return left + right;
    case '-':
      return left - right;
    case '*':
      return left * right;
    case '/':
      return left / right;
    default:
      return 0.0;
  }
}

double STDMETHODCALLTYPE ExpressionEvaluator::Evaluate() noexcept {
  if (evaluated) return result;
  if (expressionLost) return std::numeric_limits<double>::quiet_NaN();
  stageAbandoned = false;
  if (!tokenized) Tokenize();
  if (!stageAbandoned && !postfixBuilt) ConvertToPostfix();
  if (stageAbandoned) return std::numeric_limits<double>::quiet_NaN();
  double value;
  try {
    value = EvaluatePostfixTokens();
  } catch (...) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  result = value;
  evaluated = true;
  return value;
}

namespace {

// A missing operand counts as 0.0, as the tokenizer reads a missing number as 0.
double PopOperand(std::vector<double>& operands) noexcept {
  if (operands.empty()) return 0.0;
  const double top = operands.back();
  operands.pop_back();
  return top;
}

}  // namespace

double ExpressionEvaluator::EvaluatePostfixTokens() const {
  std::vector<double> operands;
  for (const Token& token : postfixTokens) {
    if (token.isOperator == 0) {
      operands.push_back(token.value);
      continue;
    }
    const double right = PopOperand(operands);
    const double left = PopOperand(operands);
    operands.push_back(ApplyOperator(left, token.op, right));
  }
  return operands.empty() ? 0.0 : operands.back();
}
