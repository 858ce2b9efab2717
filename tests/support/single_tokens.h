// SPDX-License-Identifier: MIT
// A token on its own, outside any list, and its text.
#ifndef MIRVANE_TESTS_SUPPORT_SINGLE_TOKENS_H
#define MIRVANE_TESTS_SUPPORT_SINGLE_TOKENS_H

#include <string>

#include "token.h"
#include "token_text.h"

namespace mirvane {

inline Token MakeNumberToken(double value) {
  Token token = Token();
  token.value = value;
  return token;
}

inline Token MakeOperatorToken(char op) {
  Token token = Token();
  token.isOperator = 1;
  token.op = op;
  return token;
}

// The text of token followed by one blank, as a new string.
inline std::string FormatToken(const Token& token) {
  char text[kTokenTextCapacity];
  return std::string(text, WriteTokenText(token, text));
}

}  // namespace mirvane

#endif
