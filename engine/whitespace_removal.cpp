// SPDX-License-Identifier: MIT
// The first stage: the expression text without its whitespace characters.
#include <cstring>

#include "character_classes.h"
#include "expression_evaluator.h"

namespace mirvane {

bool ExpressionEvaluator::IsWhitespaceChar(char c) const noexcept { return IsWhitespace(c); }

void STDMETHODCALLTYPE ExpressionEvaluator::RemoveWhitespace() noexcept {
  if (whitespaceRemoved || expression == nullptr) return;
  // The stripped text is never longer than the text, so it is compacted inside
  // the object's own copy, which nobody else sees: no allocation can fail here.
  // Most texts hold no whitespace at all and are left as they are.
  char* end = std::strpbrk(expression, whitespaceChars);
  if (end != nullptr) {
    for (const char* c = end; *c != '\0'; ++c) {
      if (!IsWhitespaceChar(*c)) *end++ = *c;
    }
    *end = '\0';
  }
  whitespaceRemoved = true;
}

}  // namespace mirvane
