// SPDX-License-Identifier: MIT
// The operator and whitespace character sets, and a table that classifies every
// 8-bit character by them.
#ifndef MIRVANE_ENGINE_CHARACTER_CLASSES_H
#define MIRVANE_ENGINE_CHARACTER_CLASSES_H

#include <cstdint>

namespace mirvane {

inline constexpr char kOperatorChars[] = "+-*/{}[]()";
inline constexpr char kWhitespaceChars[] = " \r\n\t";

enum class CharClass : std::uint8_t { kPlain, kOperator, kWhitespace };

struct CharClassTable {
  CharClass classes[256];
};

constexpr CharClassTable MakeCharClassTable() {
  CharClassTable table{};
  for (int i = 0; i < 256; ++i) table.classes[i] = CharClass::kPlain;
  for (const char* c = kOperatorChars; *c != '\0'; ++c) {
    table.classes[static_cast<unsigned char>(*c)] = CharClass::kOperator;
  }
  for (const char* c = kWhitespaceChars; *c != '\0'; ++c) {
    table.classes[static_cast<unsigned char>(*c)] = CharClass::kWhitespace;
  }
  return table;
}

inline constexpr CharClassTable kCharClassTable = MakeCharClassTable();

// The terminating zero is a plain character here; callers stop at it first.
inline CharClass ClassOf(char c) noexcept {
  return kCharClassTable.classes[static_cast<unsigned char>(c)];
}

}  // namespace mirvane

#endif
