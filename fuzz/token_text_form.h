// SPDX-License-Identifier: MIT
// The form that every token-list text has: tokens separated by single blanks,
// each an operator character or a number's text in brackets, and every number
// text canonical (written anew from the value it stands for, it comes out the same).
#ifndef MIRVANE_FUZZ_TOKEN_TEXT_FORM_H
#define MIRVANE_FUZZ_TOKEN_TEXT_FORM_H

#include <string>
#include <vector>

// The operator characters that may stand in an infix and in a postfix text.
inline constexpr char kInfixOperators[] = "+-*/{}[]()";
inline constexpr char kPostfixOperators[] = "+-*/(";

// Checks the form of text, with operators from allowedOperators, and returns
// its number texts in order (without their brackets).
std::vector<std::string> NumberTextsOf(const std::string& text, const char* allowedOperators);

#endif
