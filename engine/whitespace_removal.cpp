// The first stage: the expression text without blanks, tabs and line ends.
#include <new>

#include "expression_evaluator.h"

bool ExpressionEvaluator::IsWhitespaceChar(char c) const noexcept {
  const char* front = whitespaceChars;
  const char* back = whitespaceChars + std::char_traits<char>::length(whitespaceChars) - 1;
  for (; front <= back; ++front, --back) {
    if (*front == c || *back == c) return true;
  }
  return false;
}

void ExpressionEvaluator::RemoveWhitespace() noexcept {
  if (whitespaceRemoved || expression == nullptr) return;
  // The stripped text is never longer than the original, so it is built
  // straight into its fresh copy.
  char* stripped = new (std::nothrow) char[std::char_traits<char>::length(expression) + 1];
  if (stripped == nullptr) {
    stageAbandoned = true;
    return;
  }
  char* end = stripped;
  for (const char* c = expression; *c != '\0'; ++c) {
    if (!IsWhitespaceChar(*c)) *end++ = *c;
  }
  *end = '\0';
  delete[] expression;
  expression = stripped;
  whitespaceRemoved = true;
}
