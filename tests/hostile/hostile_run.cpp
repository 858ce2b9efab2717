// SPDX-License-Identifier: MIT
#include "hostile_run.h"

#include "allocation_control.h"
#include "expression_evaluator.h"

namespace mirvane {

Outcome RunWeighed(const std::string& text) {
  Outcome outcome{"", "", 0.0, 0.0, 0};
  {
    // The baseline is read before the evaluator exists, so the caller's text is not counted
    // against it.
    const std::size_t before = allocation_control::LiveBytes();
    allocation_control::StartPeakMeasurement();
    ExpressionEvaluator evaluator;
    evaluator.SetExpression(text.c_str());
    const char* infix = evaluator.GetInfixText();
    const char* postfix = evaluator.GetPostfixText();
    outcome.value = evaluator.Evaluate();
    outcome.heldBytes = allocation_control::PeakLiveBytes() - before;
    // Copied only after the peak is read, so these strings add nothing to heldBytes, and before
    // the block ends, while the evaluator that gave the pointers still exists.
    outcome.infixText = infix;
    outcome.postfixText = postfix;
  }
  outcome.flatValue = TovrelExpr(text.c_str());
  return outcome;
}

std::size_t MemoryBoundFor(std::size_t length) {
  constexpr std::size_t kBytesPerCharacter = 80;
  constexpr std::size_t kFixed = 64 * 1024;
  // A million characters may hold 80,000,000 + 65,536 = 80,065,536 bytes.
  return kBytesPerCharacter * length + kFixed;
}

}  // namespace mirvane
