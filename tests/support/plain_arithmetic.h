// SPDX-License-Identifier: MIT
// Plain arithmetic, written from its grammar alone, for the tests to hold the
// evaluator and the check to:
//
//   text     := sum
//   sum      := product (('+' | '-') product)*
//   product  := factor (('*' | '/') factor)*
//   factor   := '-' number | number | '(' sum ')'
//   number   := digits ['.' [digits]] [exponent] | '.' digits [exponent]
//   exponent := ('e' | 'E' | 'd' | 'D') digits
//
// with blanks (space, tab, carriage return, line feed) before and after every
// token, and never inside a number.
#ifndef MIRVANE_TESTS_SUPPORT_PLAIN_ARITHMETIC_H
#define MIRVANE_TESTS_SUPPORT_PLAIN_ARITHMETIC_H

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

// Whether text is plain, and the length of its longest prefix that is still
// the beginning of some plain text (the whole length for a plain text).
struct PlainVerdict {
  bool plain;
  std::size_t departure;
};
PlainVerdict RecognizePlain(std::string_view text);

// What IEEE 754 double arithmetic gives for a plain text: left to right, '*'
// and '/' before '+' and '-', each number read to the nearest double by
// strtod.
double PlainValue(std::string_view text);

// A plain text with at most about maxTokens tokens, numbers of every form the
// grammar allows (long, tiny, huge, with every exponent letter) and blanks
// wherever the grammar allows them.
std::string RandomPlainText(std::mt19937& random, int maxTokens);

#endif
