// SPDX-License-Identifier: MIT
// The flat export: one expression evaluated in one pass over the caller's text.
#include <limits>

#include "expression_evaluator.h"
#include "one_pass_value.h"

// The text is read in place: it is neither changed nor kept, so it needs no
// copy. The evaluator is counted, as every evaluator is, for the length of the
// call, so that the module cannot be unloaded while the call runs; a new
// evaluator would give 0.0 for a null text.
extern "C" double WINAPI TovrelExpr(const char* text) {
  const mirvane::ExpressionEvaluator evaluator;
  if (text == nullptr) return 0.0;
  try {
    return mirvane::OnePassValue(text);
  } catch (...) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}
