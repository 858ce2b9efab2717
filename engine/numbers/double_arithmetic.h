// SPDX-License-Identifier: MIT
// Every build computes in IEEE 754 double precision, each operation rounded
// once: the evaluation's results and the exact shortcuts of number reading and
// writing rely on it. On x86 that takes SSE2 arithmetic; the x87 unit would
// round each result to its own wider format first, and then again to double.
#ifndef MIRVANE_ENGINE_DOUBLE_ARITHMETIC_H
#define MIRVANE_ENGINE_DOUBLE_ARITHMETIC_H

#include <cfloat>

static_assert(FLT_EVAL_METHOD == 0,
              "doubles must be computed in double precision (on x86: -msse2 -mfpmath=sse)");

#endif
