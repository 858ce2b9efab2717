// SPDX-License-Identifier: MIT
// The flat export: one expression evaluated in one pass over the caller's text.
#include <limits>

#include "characters.h"
#include "com_base.h"
#include "mirvane.h"
#include "module_counts.h"
#include "one_pass_value.h"
#include "stage_run.h"

// The text is read in place: it is neither changed nor kept, so it needs no
// copy, and the call makes no evaluator. It counts as one for its length all
// the same, so that the module cannot be unloaded while the call runs. A null
// text gives 0.0, as Evaluate does on a new evaluator, and so does a text of
// whitespace alone, which holds no item; both are told before the pass sets up
// its stacks.
extern "C" double WINAPI TovrelExpr(const char* text) {
  const mirvane::ObjectCountHold hold;
  if (text == nullptr || *mirvane::SkipWhitespace(text) == '\0') return 0.0;
  return mirvane::RunStage([text] { return mirvane::OnePassValue(text); },
                           [] { return std::numeric_limits<double>::quiet_NaN(); });
}
