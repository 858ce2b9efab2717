// SPDX-License-Identifier: MIT
// The operator and whitespace character sets, and a table that classifies every
// 8-bit character by them.
#ifndef MIRVANE_ENGINE_CHARACTERS_H
#define MIRVANE_ENGINE_CHARACTERS_H

#include <cstdint>

namespace mirvane {

inline constexpr char kOperatorChars[] = "+-*/{}[]()";
// The whitespace characters, which the first stage removes: blank, carriage
// return, line feed and tab. Vertical tab and form feed are plain characters,
// which number reading skips before a number as C space (number_reading.h).
inline constexpr char kWhitespaceChars[] = " \r\n\t";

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

inline const char* SkipWhitespace(const char* c) noexcept {
  while (IsWhitespace(*c)) ++c;
  return c;
}

}  // namespace mirvane

#endif
