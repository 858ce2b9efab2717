// The one-line text forms of tokens and token lists.
#ifndef MIRVANE_ENGINE_TOKEN_TEXT_H
#define MIRVANE_ENGINE_TOKEN_TEXT_H

#include <string>

#include "token.h"

// «* » for an operator, «[2.5] » for a number: the text followed by one blank.
std::string FormatToken(const Token& token);

// Appends the text of every token to target, then removes one trailing blank.
void JoinTokens(const TokenList& list, std::string& target);

#endif
