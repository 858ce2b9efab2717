// SPDX-License-Identifier: MIT
// The flat export: one expression evaluated on a temporary object.
#include "expression_evaluator.h"

extern "C" double WINAPI TovrelExpr(const char* text) {
  mirvane::ExpressionEvaluator evaluator;
  evaluator.SetExpression(text);
  return evaluator.Evaluate();
}
