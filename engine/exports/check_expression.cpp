// SPDX-License-Identifier: MIT
// The flat export of the check: the findings in one text.
#include <cstddef>

#include "com_base.h"
#include "mirvane.h"
#include "module_counts.h"
#include "plain_arithmetic_check.h"

// Like TovrelExpr, the call counts as an evaluator alive for its length, so
// that the module cannot be unloaded while it reads the text.
extern "C" std::size_t WINAPI MirvaneCheckExpression(const char* text, MirvaneFinding* findings,
                                                     std::size_t capacity) {
  const mirvane::ObjectCountHold hold;
  mirvane::FindingList list(findings, capacity);
  mirvane::CheckPlainArithmetic(text == nullptr ? "" : text, list);
  return list.Count();
}
