// The text forms of tokens and token lists.
#include "token_text.h"

#include "number_text.h"

namespace {

void AppendTokenText(const Token& token, std::string& target) {
  if (token.isOperator != 0) {
    target += token.op;
    target += ' ';
    return;
  }
  // The 3 extra places hold the two square brackets and the blank; append takes an explicit
  // length, so no closing zero is needed.
  char text[kNumberTextCapacity + 3];
  std::size_t length = 0;
  text[length++] = '[';
  length += WriteNumberText(token.value, text + length);
  text[length++] = ']';
  text[length++] = ' ';
  target.append(text, length);
}

}  // namespace

// Keeps the blank after the token, which JoinTokens removes at the end of a list.
std::string FormatToken(const Token& token) {
  std::string text;
  AppendTokenText(token, text);
  return text;
}

void JoinTokens(const TokenList& list, std::string& target) {
  for (const Token& token : list) AppendTokenText(token, target);
  if (!target.empty() && target.back() == ' ') target.pop_back();
}
