// SPDX-License-Identifier: MIT
// The third stage: the infix token list rewritten into the postfix token list.
#include "postfix_conversion.h"

#include "expression_evaluator.h"

namespace mirvane {

void STDMETHODCALLTYPE ExpressionEvaluator::ConvertToPostfix() noexcept {
  if (postfixBuilt) return;
  if (!tokenized) {
    stageAbandoned = false;
    Tokenize();
    if (stageAbandoned) return;
  }
  postfixBuilt = BuildList(postfixTokens, [this] {
    BuildInfixTokens();
    ConvertInfixTokens();
  });
}

void ExpressionEvaluator::ConvertInfixTokens() {
  postfixTokens.clear();
  postfixTokens.reserve(infixTokens.size());
  TokenListOutput output{postfixTokens};
  PostfixConversion<TokenListOutput> conversion(output);
  FeedTokens(infixTokens, conversion);
  conversion.Finish();
  postfixUnbuilt = false;
}

void ExpressionEvaluator::BuildPostfixTokens() {
  if (!postfixUnbuilt) return;
  BuildInfixTokens();
  ConvertInfixTokens();
}

}  // namespace mirvane
