// SPDX-License-Identifier: MIT
// The second stage: the stripped text cut into numbers and operator characters.
#include <algorithm>
#include <cstddef>

#include "character_classes.h"
#include "expression_evaluator.h"
#include "number_reading.h"

namespace mirvane {

bool ExpressionEvaluator::IsOperatorChar(char c) const noexcept {
  return ClassOf(c) == CharClass::kOperator;
}

void STDMETHODCALLTYPE ExpressionEvaluator::Tokenize() noexcept {
  if (expression == nullptr || tokenized) return;
  if (!whitespaceRemoved) RemoveWhitespace();
  try {
    TokenizeExpressionText();
  } catch (...) {
    infixTokens.clear();
    stageAbandoned = true;
    return;
  }
  tokenized = true;
}

namespace {

// Every number starts the text or follows an operator character, so a text
// with n operator characters has at most 2n + 1 tokens; one more place is kept
// for the sentinel of the postfix pass.
std::size_t TokenCapacityFor(const char* text) noexcept {
  std::size_t length = 0;
  std::size_t operators = 0;
  for (; text[length] != '\0'; ++length) operators += ClassOf(text[length]) == CharClass::kOperator;
  return std::min(length, 2 * operators + 1) + 1;
}

}  // namespace

// A '-' is the sign of the number behind it when it stands first or after an
// operator character other than ')', and no operator character follows it.
// The decision looks at characters of the text, not at tokens.
void ExpressionEvaluator::TokenizeExpressionText() {
  infixTokens.clear();
  infixTokens.reserve(TokenCapacityFor(expression));
  bool inNumber = false;
  for (const char* c = expression; *c != '\0'; ++c) {
    if (IsOperatorChar(*c)) {
      const bool afterOperand = c != expression && (!IsOperatorChar(c[-1]) || c[-1] == ')');
      const bool isSign = *c == '-' && !afterOperand && !IsOperatorChar(c[1]);
      if (isSign) {
        AppendNumberToken(infixTokens, ReadNumber(c));
      } else {
        AppendOperatorToken(infixTokens, *c);
      }
      inNumber = isSign;
    } else if (!inNumber) {
      // How far the number reaches does not move the walk: the plain
      // characters after it are skipped until the next operator character.
      AppendNumberToken(infixTokens, ReadNumber(c));
      inNumber = true;
    }
  }
}

}  // namespace mirvane
