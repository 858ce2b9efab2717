// SPDX-License-Identifier: MIT
// The first stage: the expression text without its whitespace characters.
#include <cstring>

#include "characters.h"
#include "expression_evaluator.h"
#include "text_without_whitespace.h"

namespace mirvane {

void STDMETHODCALLTYPE ExpressionEvaluator::RemoveWhitespace() noexcept {
  if (whitespaceRemoved || expression == nullptr) return;
  // The stripped text is never longer than the text, so it is compacted inside
  // the object's own copy, which nobody else sees: no allocation can fail here.
  // Most texts hold no whitespace at all and are left as they are.
  if (char* first = std::strpbrk(expression, kWhitespaceChars)) CopyWithoutWhitespace(first, first);
  whitespaceRemoved = true;
}

}  // namespace mirvane
