// SPDX-License-Identifier: MIT
// The one-line text forms of tokens and token lists.
#ifndef MIRVANE_ENGINE_TOKEN_TEXT_H
#define MIRVANE_ENGINE_TOKEN_TEXT_H

#include <cstddef>
#include <string>

#include "number_text.h"
#include "token.h"

namespace mirvane {

// Append the text of one token followed by one blank to target: «* » for an
// operator, «[2.5] » for a number. Inline, as the joining of lists and the
// tests both use them.
inline void AppendOperatorText(char op, std::string& target) {
  const char text[2] = {op, ' '};
  target.append(text, 2);
}

inline void AppendNumberText(double value, std::string& target) {
  char text[kNumberTextCapacity + 3];
  std::size_t length = 0;
  text[length++] = '[';
  length += WriteNumberText(value, text + length);
  text[length++] = ']';
  text[length++] = ' ';
  target.append(text, length);
}

inline void AppendTokenText(const Token& token, std::string& target) {
  if (token.isOperator != 0) {
    AppendOperatorText(token.op, target);
  } else {
    AppendNumberText(token.value, target);
  }
}

// Appends the text of every token to target, then removes one trailing blank.
void JoinTokens(const TokenList& list, std::string& target);

// JoinTokens for a list whose numbers stand, in the same order, in a text that
// JoinTokens made: their texts are copied from there instead of written again.
void JoinTokensReusingNumberTexts(const TokenList& list, const std::string& source,
                                  std::string& target);

}  // namespace mirvane

#endif
