// SPDX-License-Identifier: MIT
#include "one_pass_value.h"

#include "postfix_conversion.h"
#include "postfix_evaluation.h"
#include "tokenizer.h"

namespace mirvane {

double OnePassValue(const char* text) {
  PostfixEvaluation evaluation;
  PostfixConversion<PostfixEvaluation> conversion(evaluation);
  TokenizeText<Whitespace::kSkipped>(text, conversion);
  // Puts out the operators still stacked, so it must precede Value: without it, 1+2 would give 2,
  // the operand pushed last.
  conversion.Finish();
  return evaluation.Value();
}

}  // namespace mirvane
