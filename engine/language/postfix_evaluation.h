// SPDX-License-Identifier: MIT
// The evaluation's rules: postfix items run on a stack of doubles.
#ifndef MIRVANE_ENGINE_POSTFIX_EVALUATION_H
#define MIRVANE_ENGINE_POSTFIX_EVALUATION_H

#include "double_arithmetic.h"
#include "small_stack.h"

namespace mirvane {

// left op right for '+', '-', '*' and '/' in IEEE 754 double arithmetic; 0.0 for
// any other character (an unmatched '(' reaches the evaluation as one).
inline double ApplyOperator(double left, char op, double right) noexcept {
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

// Takes the postfix items one by one, as a conversion's output or from a list.
class PostfixEvaluation {
 public:
  void Number(double value) { operands.Push(value); }

  // Two operands stand on the stack but for a malformed text.
  void Operator(char op) {
    if (operands.Size() < 2) {
      OperateOnMissing(op);
      return;
    }
    const double right = operands.Top();
    operands.Pop();
    double& left = operands.Top();
    left = ApplyOperator(left, op, right);
  }

  // Of several values left, the one pushed last; 0.0 for no item at all.
  double Value() const noexcept { return operands.Empty() ? 0.0 : operands.Top(); }

 private:
  // A missing operand counts as 0.0, as the tokenizer reads a missing number
  // as 0: the right one first.
  void OperateOnMissing(char op) {
    const double right = operands.Empty() ? 0.0 : operands.Top();
    if (!operands.Empty()) operands.Pop();
    operands.Push(ApplyOperator(0.0, op, right));
  }

  SmallStack<double, 32> operands;
};

}  // namespace mirvane

#endif
