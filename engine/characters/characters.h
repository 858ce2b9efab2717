// SPDX-License-Identifier: MIT
// What a character is: an operator character, whitespace, C space, a digit or
// an exponent letter; and a table that classifies every 8-bit character by the
// first two.
#ifndef MIRVANE_ENGINE_CHARACTERS_H
#define MIRVANE_ENGINE_CHARACTERS_H

#include <cstdint>

namespace mirvane {

inline constexpr char kOperatorChars[] = "+-*/{}[]()";
// The whitespace characters, which the first stage removes: blank, carriage
// return, line feed and tab. Vertical tab and form feed are plain characters,
// which number reading skips before a number as C space.
inline constexpr char kWhitespaceChars[] = " \r\n\t";

// The C locale's space characters, which the standard conversion skips before
// a number: blank, \t, \n, \v, \f and \r, fixed here so that no locale can
// change them.
constexpr bool IsCSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The value of a digit, and above 9 for any other character: one subtraction
// tells both.
constexpr unsigned DigitValue(char c) noexcept {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
}
constexpr unsigned kLargestDigit = 9;

constexpr bool IsDigit(char c) noexcept { return DigitValue(c) <= kLargestDigit; }

// The letters that introduce a number's exponent.
constexpr bool IsExponentLetter(char c) noexcept {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// kEnd is the terminating zero alone. The classes below kOperator are those
// that a walk over an operand passes by.
enum class CharClass : std::uint8_t { kPlain, kWhitespace, kOperator, kEnd };

struct CharClassTable {
  CharClass classes[256];
};

constexpr CharClassTable MakeCharClassTable() {
  CharClassTable table{};
  for (int i = 0; i < 256; ++i) table.classes[i] = CharClass::kPlain;
  table.classes[0] = CharClass::kEnd;
  for (const char* c = kOperatorChars; *c != '\0'; ++c) {
    table.classes[static_cast<unsigned char>(*c)] = CharClass::kOperator;
  }
  for (const char* c = kWhitespaceChars; *c != '\0'; ++c) {
    table.classes[static_cast<unsigned char>(*c)] = CharClass::kWhitespace;
  }
  return table;
}

inline constexpr CharClassTable kCharClassTable = MakeCharClassTable();

inline CharClass ClassOf(char c) noexcept {
  return kCharClassTable.classes[static_cast<unsigned char>(c)];
}

inline bool IsOperator(char c) noexcept { return ClassOf(c) == CharClass::kOperator; }

inline bool IsWhitespace(char c) noexcept { return ClassOf(c) == CharClass::kWhitespace; }

// Number reading relies on it: whitespace inside a number can stand only in
// the C space before it.
constexpr bool EveryWhitespaceIsCSpace() {
  for (const char* c = kWhitespaceChars; *c != '\0'; ++c) {
    if (!IsCSpace(*c)) return false;
  }
  return true;
}
static_assert(EveryWhitespaceIsCSpace());

inline const char* SkipWhitespace(const char* c) noexcept {
  while (IsWhitespace(*c)) ++c;
  return c;
}

}  // namespace mirvane

#endif
