// SPDX-License-Identifier: MIT
// The one-line text forms of tokens and token lists.
#ifndef MIRVANE_ENGINE_TOKEN_TEXT_H
#define MIRVANE_ENGINE_TOKEN_TEXT_H

#include <string>

#include "token.h"

namespace mirvane {

// Appends the text of token followed by one blank to target: «* » for an
// operator, «[2.5] » for a number.
void AppendTokenText(const Token& token, std::string& target);

// Appends the text of every token to target, then removes one trailing blank.
void JoinTokens(const TokenList& list, std::string& target);

// JoinTokens for a list whose numbers stand, in the same order, in a text that
// JoinTokens made: their texts are copied from there instead of written again.
void JoinTokensReusingNumberTexts(const TokenList& list, const std::string& source,
                                  std::string& target);

}  // namespace mirvane

#endif
