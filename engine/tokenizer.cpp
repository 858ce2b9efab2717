// The second stage: the stripped text cut into numbers and operator characters.
#include "expression_evaluator.h"
#include "number_reading.h"
#include "token_text.h"

bool ExpressionEvaluator::IsOperatorChar(char c) const noexcept {
  const char* front = operatorChars;
  const char* back = operatorChars + std::char_traits<char>::length(operatorChars) - 1;
  for (; front <= back; ++front, --back) {
    if (*front == c || *back == c) return true;
  }
  return false;
}

void ExpressionEvaluator::Tokenize() noexcept {
  if (expression == nullptr || tokenized) return;
  if (!whitespaceRemoved) {
    stageAbandoned = false;
    RemoveWhitespace();
    if (stageAbandoned) return;
  }
  try {
    TokenizeExpressionText();
  } catch (...) {
    infixTokens.clear();
    infixText.clear();
    stageAbandoned = true;
    return;
  }
  tokenized = true;
}

// A '-' is the sign of the number behind it when it stands first or after an
// operator character other than ')', and no operator character follows it.
// The decision looks at characters of the text, not at tokens.
void ExpressionEvaluator::TokenizeExpressionText() {
  infixTokens.clear();
  bool inNumber = false;
  for (const char* c = expression; *c != '\0'; ++c) {
    if (IsOperatorChar(*c)) {
      const bool afterOperand = c != expression && (!IsOperatorChar(c[-1]) || c[-1] == ')');
      const bool isSign = *c == '-' && !afterOperand && !IsOperatorChar(c[1]);
      if (isSign) {
        infixTokens.push_back(MakeNumberToken(ReadNumber(c)));
      } else {
        infixTokens.push_back(MakeOperatorToken(*c));
      }
      inNumber = isSign;
    } else if (!inNumber) {
      // How far the number reaches does not move the walk: the plain
      // characters after it are skipped until the next operator character.
      infixTokens.push_back(MakeNumberToken(ReadNumber(c)));
      inNumber = true;
    }
  }
  JoinTokens(infixTokens, infixText);
}
