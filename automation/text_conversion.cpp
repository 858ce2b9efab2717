// SPDX-License-Identifier: MIT
#include "text_conversion.h"

#include <cstring>
#include <new>

namespace mirvane {
namespace {

// Converts BSTRs to UTF-8 and maps byte positions back to UTF-16 units. Assign and UnitsOfBytes
// both step through the text with CodePointAt and Utf8Bytes, so they agree on the size of each
// character, unpaired surrogates included; if one of them measured differently, offsets would
// shift.
bool IsHighSurrogate(WCHAR unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(WCHAR unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point at text[at], with the units it takes; an unpaired surrogate
// stands for U+FFFD.
unsigned long CodePointAt(const WCHAR* text, std::size_t units, std::size_t at,
                          std::size_t& taken) {
  const WCHAR unit = text[at];
  taken = 1;
  if (IsHighSurrogate(unit) && at + 1 < units && IsLowSurrogate(text[at + 1])) {
    taken = 2;
    // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((static_cast<unsigned long>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
  }
  return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? 0xFFFD : unit;
}

std::size_t Utf8Bytes(unsigned long point) {
  return point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
}

char* AppendUtf8(char* out, unsigned long point) {
  const std::size_t bytes = Utf8Bytes(point);
  static constexpr unsigned char kLead[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
  // Fills from the last byte back, six bits at a time: 0xE9 gives 0xA9, then the remaining 3 joins
  // 0xC0 as 0xC3.
  for (std::size_t i = bytes; i > 1; --i) {
    out[i - 1] = static_cast<char>(0x80 | (point & 0x3F));
    point >>= 6;
  }
  out[0] = static_cast<char>(kLead[bytes] | point);
  return out + bytes;
}

std::size_t UnitsBeforeNul(BSTR text) {
  const std::size_t units = text == nullptr ? 0 : SysStringLen(text);
  std::size_t read = 0;
  while (read < units && text[read] != 0) ++read;
  return read;
}

}  // namespace

bool Utf8Text::Assign(BSTR text) noexcept {
  heap.reset();
  inlineText[0] = '\0';
  readUnits = UnitsBeforeNul(text);
  std::size_t bytes = 0;
  for (std::size_t at = 0, taken = 0; at < readUnits; at += taken) {
    bytes += Utf8Bytes(CodePointAt(text, readUnits, at, taken));
  }
  char* out = inlineText;
  // The terminator needs a byte too, so 255 bytes still fit inline and 256 go to the heap.
  if (bytes >= kInlineBytes) {
    heap.reset(new (std::nothrow) char[bytes + 1]);
    if (!heap) {
      readUnits = 0;
      return false;
    }
    out = heap.get();
  }
  for (std::size_t at = 0, taken = 0; at < readUnits; at += taken) {
    out = AppendUtf8(out, CodePointAt(text, readUnits, at, taken));
  }
  *out = '\0';
  return true;
}

std::size_t UnitsOfBytes(const WCHAR* text, std::size_t readUnits, std::size_t bytes,
                         bool roundUp) noexcept {
  std::size_t counted = 0;
  std::size_t at = 0;
  while (at < readUnits) {
    std::size_t taken = 0;
    const std::size_t next = counted + Utf8Bytes(CodePointAt(text, readUnits, at, taken));
    // When bytes ends inside a character, such as after 1 of the 2 in é, roundUp takes that
    // character and stops at the next; without it the loop stops before the character.
    if (next > bytes && !(roundUp && counted < bytes)) break;
    counted = next;
    at += taken;
  }
  return at;
}

BSTR AsciiBstr(const char* text) noexcept {
  const std::size_t length = std::strlen(text);
  BSTR copy = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (copy == nullptr) return nullptr;
  // Through unsigned char, so that a byte above 0x7F is not sign-extended into the unit.
  for (std::size_t i = 0; i < length; ++i) copy[i] = static_cast<unsigned char>(text[i]);
  return copy;
}

}  // namespace mirvane
