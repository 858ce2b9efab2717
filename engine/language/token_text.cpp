// SPDX-License-Identifier: MIT
// The text forms of tokens and token lists.
#include "token_text.h"

#include <cstring>

namespace mirvane {

namespace {

// Enough for everyday numbers; longer texts make the string grow as usual.
void ReserveForTexts(const TokenList& list, std::string& target) {
  constexpr std::size_t kTypicalNumberText = 8;
  target.reserve(target.size() + list.size() * kTypicalNumberText);
}

void RemoveOneTrailingBlank(std::string& target) {
  if (!target.empty() && target.back() == ' ') target.pop_back();
}

// A number's text is «[», a character that is never a blank, and «]»; an
// operator '[' is followed by a blank or ends the text.
const char* FindNumberText(const char* from, const char* end) {
  for (;;) {
    from = static_cast<const char*>(std::memchr(from, '[', static_cast<std::size_t>(end - from)));
    if (from + 1 != end && from[1] != ' ') return from;
    ++from;
  }
}

}  // namespace

void JoinTokens(const TokenList& list, std::string& target) {
  ReserveForTexts(list, target);
  for (const Token& token : list) AppendTokenText(token, target);
  RemoveOneTrailingBlank(target);
}

void JoinTokensReusingNumberTexts(const TokenList& list, const std::string& source,
                                  std::string& target) {
  target.reserve(target.size() + source.size());
  const char* cursor = source.data();
  const char* const end = source.data() + source.size();
  for (const Token& token : list) {
    if (token.isOperator != 0) {
      AppendOperatorText(token.op, target);
      continue;
    }
    const char* text = FindNumberText(cursor, end);
    cursor =
        static_cast<const char*>(std::memchr(text, ']', static_cast<std::size_t>(end - text))) + 1;
    target.append(text, static_cast<std::size_t>(cursor - text));
    target += ' ';
  }
  RemoveOneTrailingBlank(target);
}

}  // namespace mirvane
