// SPDX-License-Identifier: MIT
#include "utf16.h"

namespace mirvane {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Continuation bytes have the form 10xxxxxx, 0x80 to 0xBF, so none can be taken for a lead byte.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence that `lead` starts, with the bits that it holds;
// 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead, char32_t& bits) {
  struct LeadForm {
    unsigned char mask;
    unsigned char pattern;
    std::size_t length;
  };
  // Continuation bytes and 0xF8 to 0xFF match no row, which is how they come to give 0.
  static constexpr LeadForm kForms[] = {
      {0x80, 0x00, 1}, {0xE0, 0xC0, 2}, {0xF0, 0xE0, 3}, {0xF8, 0xF0, 4}};
  for (const LeadForm& form : kForms) {
    if ((lead & form.mask) == form.pattern) {
      // The inverted mask strips the length marker: 0xE2 matches the third row and leaves 0x02.
      bits = lead & static_cast<unsigned char>(~form.mask);
      return form.length;
    }
  }
  return 0;
}

// Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
bool DecodeUtf8(const std::string& text, std::size_t& at, char32_t& point) {
  // Indexed by sequence length: the least value that needs that many bytes. C0 80 decodes to 0
  // with length 2, below 0x80, and is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]), point);
  // Needs `at` below the text's size: the read above relies on it, and it keeps the subtraction
  // from wrapping.
  if (length == 0 || text.size() - at < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return false;
    // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    point = (point << 6) | (byte & 0x3F);
  }
  // Moves on before the range check, so `at` may have advanced even when the result is false.
  at += length;
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  return point >= kSmallest[length] && point <= 0x10FFFF && !surrogate;
}

// Checks nothing itself: the caller must pass a value up to 0x10FFFF that is no surrogate.
void AppendUtf8(std::string& text, char32_t point) {
  if (point < 0x80) {
    text += static_cast<char>(point);
  } else if (point < 0x800) {
    text += static_cast<char>(0xC0 | (point >> 6));
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    text += static_cast<char>(0xE0 | (point >> 12));
    text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (point >> 18));
    text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool Utf8ToUtf16(const std::string& text, std::u16string& wide) {
  wide.clear();
  for (std::size_t at = 0; at < text.size();) {
    char32_t point;
    if (!DecodeUtf8(text, at, point)) return false;
    if (point < 0x10000) {
      wide += static_cast<char16_t>(point);
    } else {
      // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
      // 0x200, give DE00.
      wide += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      wide += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    }
  }
  return true;
}

std::string Utf16ToUtf8(const std::u16string& wide) {
  std::string text;
  for (std::size_t at = 0; at < wide.size(); ++at) {
    const char16_t unit = wide[at];
    if (IsHighSurrogate(unit) && at + 1 < wide.size() && IsLowSurrogate(wide[at + 1])) {
      // The increment consumes the low surrogate, so the loop's own step then passes the whole
      // pair.
      AppendUtf8(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                           (static_cast<char32_t>(wide[++at]) - 0xDC00));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // Only this unit is replaced; the next one is judged afresh.
      AppendUtf8(text, kReplacement);
    } else {
      AppendUtf8(text, unit);
    }
  }
  return text;
}

std::u16string WideText(const WCHAR* text) {
  std::u16string wide;
  for (; text != nullptr && *text != 0; ++text) wide += static_cast<char16_t>(*text);
  return wide;
}

}  // namespace mirvane
