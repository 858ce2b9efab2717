// SPDX-License-Identifier: MIT
// The flat exports of the check: the findings in one text, and what each kind
// of finding means.
#include <cstddef>

#include "com_base.h"
#include "mirvane.h"
#include "plain_arithmetic_check.h"

extern "C" std::size_t WINAPI MirvaneCheckExpression(const char* text, MirvaneFinding* findings,
                                                     std::size_t capacity) {
  mirvane::FindingList list(findings, capacity);
  mirvane::CheckPlainArithmetic(text == nullptr ? "" : text, list);
  return list.Count();
}
