// SPDX-License-Identifier: MIT
// The second stage: the stripped text cut into the infix token list.
#include <algorithm>
#include <cstddef>

#include "characters.h"
#include "expression_evaluator.h"
#include "tokenizer.h"

namespace mirvane {

void STDMETHODCALLTYPE ExpressionEvaluator::Tokenize() noexcept {
  if (expression == nullptr || tokenized) return;
  if (!whitespaceRemoved) RemoveWhitespace();
  tokenized = BuildList(infixTokens, [this] { TokenizeExpressionText(); });
}

namespace {

// Every number starts the text or follows an operator character, so a text
// with n operator characters has at most 2n + 1 tokens.
std::size_t TokenCapacityFor(const char* text) noexcept {
  std::size_t length = 0;
  std::size_t operators = 0;
  for (; text[length] != '\0'; ++length) operators += IsOperator(text[length]);
  return std::min(length, 2 * operators + 1);
}

template <Whitespace whitespace>
void FillTokenList(const char* text, TokenList& list) {
  list.clear();
  list.reserve(TokenCapacityFor(text));
  TokenListOutput output{list};
  TokenizeText<whitespace>(text, output);
}

}  // namespace

// The text that whitespace removal left, which an override of the removal may
// have left with whitespace in it.
void ExpressionEvaluator::TokenizeExpressionText() {
  FillTokenList<Whitespace::kPlain>(expression, infixTokens);
  infixSource = nullptr;
}

// The same tokens as the stage would have made of the text after whitespace
// removal, since the class's own removal takes out just what is skipped here.
void ExpressionEvaluator::BuildInfixTokens() {
  if (infixSource == nullptr) return;
  FillTokenList<Whitespace::kSkipped>(infixSource, infixTokens);
  infixSource = nullptr;
}

}  // namespace mirvane
