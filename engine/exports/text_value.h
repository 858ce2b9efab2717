// SPDX-License-Identifier: MIT
// The value of one text, as TovrelExpr gives it, for callers that can tell
// exhausted memory apart from a value. Inline, so that TovrelExpr costs no
// call more than the pass.
#ifndef MIRVANE_ENGINE_TEXT_VALUE_H
#define MIRVANE_ENGINE_TEXT_VALUE_H

#include "characters.h"
#include "one_pass_value.h"
#include "stage_run.h"

namespace mirvane {

// Stores the value of text and returns true; returns false, and stores
// nothing, when memory ran out. The text is read in place. A null text gives
// 0.0, as Evaluate does on a new evaluator, and so does a text of whitespace
// alone, which holds no item; both are told before the pass sets up its
// stacks.
inline bool ValueOfText(const char* text, double& value) noexcept {
  if (text == nullptr || *SkipWhitespace(text) == '\0') {
    value = 0.0;
    return true;
  }
  return RunStage(
      [text, &value] {
        value = OnePassValue(text);
        return true;
      },
      [] { return false; });
}

}  // namespace mirvane

#endif
