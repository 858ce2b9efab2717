// SPDX-License-Identifier: MIT
// The arithmetic of one postfix operator.
#ifndef MIRVANE_ENGINE_POSTFIX_EVALUATION_H
#define MIRVANE_ENGINE_POSTFIX_EVALUATION_H

namespace mirvane {

// left op right for '+', '-', '*' and '/' in IEEE 754 double arithmetic; 0.0 for
// any other character (an unmatched '(' reaches the evaluation as one).
double ApplyOperator(double left, char op, double right) noexcept;

}  // namespace mirvane

#endif
