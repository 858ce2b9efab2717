// SPDX-License-Identifier: MIT
// Texts between the UTF-16 BSTRs of scripting clients and the 8-bit texts of
// the engine, and offsets between the two.
#ifndef MIRVANE_AUTOMATION_TEXT_CONVERSION_H
#define MIRVANE_AUTOMATION_TEXT_CONVERSION_H

#include <cstddef>
#include <memory>

#include "windows_api.h"

namespace mirvane {

// The UTF-8 of a BSTR, up to its first NUL character, as a C caller's text
// would end there; a null BSTR is an empty text. Unpaired surrogates become
// U+FFFD. Short texts need no heap.
class Utf8Text {
 public:
  Utf8Text() noexcept = default;
  Utf8Text(const Utf8Text&) = delete;
  Utf8Text& operator=(const Utf8Text&) = delete;

  // False when memory for the text ran out; the text is then empty.
  bool Assign(BSTR text) noexcept;

  const char* Text() const noexcept { return heap ? heap.get() : inlineText; }
  // Where the text ends: at its first NUL, or at the end of the BSTR.
  std::size_t ReadUnits() const noexcept { return readUnits; }

 private:
  static constexpr std::size_t kInlineBytes = 256;

  char inlineText[kInlineBytes] = {};
  std::unique_ptr<char[]> heap;
  std::size_t readUnits = 0;
};

// The number of UTF-16 code units of text (read up to readUnits) that the
// first `bytes` bytes of its UTF-8 stand for. A byte inside a character's
// sequence counts the character when roundUp is set, else not.
std::size_t UnitsOfBytes(const WCHAR* text, std::size_t readUnits, std::size_t bytes,
                         bool roundUp) noexcept;

// A new BSTR of an 8-bit text that is ASCII, as the engine's token texts and
// descriptions are; null when memory ran out.
BSTR AsciiBstr(const char* text) noexcept;

}  // namespace mirvane

#endif
