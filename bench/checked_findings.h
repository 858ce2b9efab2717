// SPDX-License-Identifier: MIT
// The check of a text in the shape of an evaluation, so that the benchmarks
// time it as they time TovrelExpr: the number of findings, none written.
#ifndef MIRVANE_BENCH_CHECKED_FINDINGS_H
#define MIRVANE_BENCH_CHECKED_FINDINGS_H

#include "mirvane.h"

inline double CheckedFindings(const char* text) {
  return static_cast<double>(MirvaneCheckExpression(text, nullptr, 0));
}

#endif
