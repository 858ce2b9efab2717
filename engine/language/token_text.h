// SPDX-License-Identifier: MIT
// The one-line text forms of tokens and token lists.
#ifndef MIRVANE_ENGINE_TOKEN_TEXT_H
#define MIRVANE_ENGINE_TOKEN_TEXT_H

#include <cstddef>

#include "kept_text.h"
#include "number_text.h"
#include "token.h"

namespace mirvane {

// The room that writing the text of one token takes: the number text's own,
// with «[» before it and «] » behind it.
inline constexpr std::size_t kTokenTextCapacity = kNumberTextCapacity + 3;

// The longest text that it takes: a number's sign, six digits with the point,
// and «e», the exponent's sign and its three digits, as «[-1.23457e-308] ».
inline constexpr std::size_t kLongestTokenText = 16;
static_assert(kLongestTokenText <= kTokenTextCapacity);

// Write the text of one token followed by one blank at out, which has room
// for kTokenTextCapacity characters, and give its end: «* » for an operator,
// «[2.5] » for a number.
inline char* WriteOperatorText(char op, char* out) noexcept {
  out[0] = op;
  out[1] = ' ';
  return out + 2;
}

inline char* WriteNumberTokenText(double value, char* out) {
  *out++ = '[';
  out += WriteNumberText(value, out);
  out[0] = ']';
  out[1] = ' ';
  return out + 2;
}

inline char* WriteTokenText(const Token& token, char* out) {
  return token.isOperator != 0 ? WriteOperatorText(token.op, out)
                               : WriteNumberTokenText(token.value, out);
}

// Ends the text of a list of tokens that writer wrote, each followed by a
// blank: one trailing blank is removed, so that the blanks stand between the
// tokens alone.
inline void CloseListText(KeptTextWriter& writer) noexcept {
  writer.RemoveOneTrailingBlank();
  writer.Close();
}

// Appends the text of every token to target, then removes one trailing blank.
void JoinTokens(const TokenList& list, KeptText& target);

// JoinTokens for a list whose numbers stand, in the same order, in a text that
// JoinTokens made: their texts are copied from there instead of written again.
void JoinTokensReusingNumberTexts(const TokenList& list, const KeptText& source, KeptText& target);

}  // namespace mirvane

#endif
