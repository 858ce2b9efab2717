// The first stage: the expression text without blanks, tabs and line ends.
#include "character_classes.h"
#include "expression_evaluator.h"

bool ExpressionEvaluator::IsWhitespaceChar(char c) const noexcept {
  return ClassOf(c) == CharClass::kWhitespace;
}

void ExpressionEvaluator::RemoveWhitespace() noexcept {
  if (whitespaceRemoved || expression == nullptr) return;
  // The stripped text is never longer than the text, so it is compacted inside
  // the object's own copy, which nobody else sees: no allocation can fail here.
  char* end = expression;
  for (const char* c = expression; *c != '\0'; ++c) {
    if (!IsWhitespaceChar(*c)) *end++ = *c;
  }
  *end = '\0';
  whitespaceRemoved = true;
}
