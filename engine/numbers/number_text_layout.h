// SPDX-License-Identifier: MIT
// The text of a number from its six rounded digits, in the header so that the
// tests write the text of the exact rounding with the same code, inlined where
// the library writes it.
#ifndef MIRVANE_ENGINE_NUMBER_TEXT_LAYOUT_H
#define MIRVANE_ENGINE_NUMBER_TEXT_LAYOUT_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "number_text_internal.h"

namespace mirvane {

namespace number_text_internal {

// The decimal exponents outside [-4, 5] take the exponent form.
inline constexpr int kSmallestFixedExponent = -4;
inline constexpr int kLargestFixedExponent = 5;

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the six digits as characters, by three independent pair look-ups
// rather than a chain of divisions by ten, and returns how many are left
// without the trailing zeros.
inline int WriteSixDigits(std::uint32_t digits, char* chars) {
  std::memcpy(chars, kDigitPairs + 2 * (digits / 10000), 2);
  std::memcpy(chars + 2, kDigitPairs + 2 * (digits / 100 % 100), 2);
  std::memcpy(chars + 4, kDigitPairs + 2 * (digits % 100), 2);
  int count = kDigits;
  while (chars[count - 1] == '0') --count;
  return count;
}

// All six digits are written, so the whole part can be copied from them even
// when it takes in some of the stripped trailing zeros.
inline char* WriteFixedForm(const char* digits, int count, int exponent, char* out) {
  const char* end = digits + count;
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -exponent - 1, '0');
    return std::copy(digits, end, out);
  }
  const int wholeDigits = exponent + 1;
  out = std::copy(digits, digits + wholeDigits, out);
  if (count <= wholeDigits) return out;
  *out++ = '.';
  return std::copy(digits + wholeDigits, end, out);
}

inline char* WriteExponentForm(const char* digits, int count, int exponent, char* out) {
  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    out = std::copy(digits + 1, digits + count, out);
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  *out++ = static_cast<char>('0' + magnitude / 100);
  std::memcpy(out, kDigitPairs + 2 * (magnitude % 100), 2);
  return out + 2;
}

inline std::size_t CopyText(const char* text, char* out) {
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return length;
}

inline std::size_t WriteRoundedText(bool negative, SixDigits rounded, char* out) {
  char digits[kDigits];
  const int count = WriteSixDigits(rounded.digits, digits);
  char* p = out;
  if (negative) *p++ = '-';
  if (rounded.exponent < kSmallestFixedExponent || rounded.exponent > kLargestFixedExponent) {
    p = WriteExponentForm(digits, count, rounded.exponent, p);
  } else {
    p = WriteFixedForm(digits, count, rounded.exponent, p);
  }
  return static_cast<std::size_t>(p - out);
}

inline std::size_t WriteSpecialValue(double value, char* out) {
  if (value == 0) return CopyText("0", out);
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return CopyText(negative ? "-1.#INF" : "1.#INF", out);
  return CopyText(negative ? "-nan" : "nan", out);
}

// WriteNumberText with the six digits rounded by Round.
template <SixDigits (*Round)(double)>
std::size_t WriteNumberTextRoundedBy(double value, char* out) {
  if (value == 0 || !std::isfinite(value)) return WriteSpecialValue(value, out);
  return WriteRoundedText(std::signbit(value), Round(std::fabs(value)), out);
}

}  // namespace number_text_internal

}  // namespace mirvane

#endif
