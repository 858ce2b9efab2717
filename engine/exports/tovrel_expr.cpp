// SPDX-License-Identifier: MIT
// The flat export: one expression evaluated in one pass over the caller's text.
#include <limits>

#include "com_base.h"
#include "mirvane.h"
#include "module_counts.h"
#include "text_value.h"

// The text is read in place: it is neither changed nor kept, so it needs no
// copy, and the call makes no evaluator. It counts as one for its length all
// the same, so that the module cannot be unloaded while the call runs.
extern "C" double WINAPI TovrelExpr(const char* text) {
  const mirvane::ObjectCountHold hold;
  double value;
  return mirvane::ValueOfText(text, value) ? value : std::numeric_limits<double>::quiet_NaN();
}
