// SPDX-License-Identifier: MIT
// The text forms of token lists.
#include "token_text.h"

#include <cstring>

namespace mirvane {

namespace {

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

void JoinTokens(const TokenList& list, KeptText& target) {
  KeptTextWriter writer(target);
  for (const Token& token : list) {
    writer.Room(kTokenTextCapacity);
    writer.Advance(WriteTokenText(token, writer.At()));
  }
  CloseListText(writer);
}

void JoinTokensReusingNumberTexts(const TokenList& list, const KeptText& source, KeptText& target) {
  KeptTextWriter writer(target);
  const char* cursor = source.Data();
  const char* const end = cursor + source.Length();
  for (const Token& token : list) {
    if (token.isOperator != 0) {
      writer.Room(kTokenTextCapacity);
      writer.Advance(WriteOperatorText(token.op, writer.At()));
      continue;
    }
    const char* text = FindNumberText(cursor, end);
    cursor =
        static_cast<const char*>(std::memchr(text, ']', static_cast<std::size_t>(end - text))) + 1;
    writer.Append(text, static_cast<std::size_t>(cursor - text));
    writer.Append(" ", 1);
  }
  CloseListText(writer);
}

}  // namespace mirvane
