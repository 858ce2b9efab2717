// SPDX-License-Identifier: MIT
#include "number_reading.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "characters.h"
#include "double_arithmetic.h"
#include "nearest_double.h"
#include "nearest_double_of_digits.h"
#include "sign_rule.h"
#include "text_without_whitespace.h"

namespace mirvane {

namespace {

// \v and \f are no whitespace (characters.h) and stay in the text, so this is
// where a number skips them.
template <typename Cursor>
Cursor SkipCSpace(Cursor p) {
  while (IsCSpace(*p)) ++p;
  return p;
}

// Where the scan may read a sign: right behind the C space in front of the
// number, and right behind the exponent letter.
bool IsSignHere(char c) { return SignRoleOf(c, SignPlace::kInNumber) == SignRole::kSign; }

// Where the parts of one number stand in the text. The mantissa runs from
// first to mantissaEnd and holds at least one digit; point is its '.' or
// mantissaEnd. The exponent's value is read while it is scanned; without an
// exponent, exponentLetter is '\0', exponent 0 and end is mantissaEnd. stop is the
// character at which the scan stopped. The first significant digits
// of the mantissa are also kept as an integer, significand, for the exact arithmetic below;
// significandDigits counts them all, fractionDigits the digits behind the point, and droppedNonZero
// tells whether a digit left out of significand is not zero. signs tells what
// the scan did where it may read a sign.
//
// The positions are Cursors over the text: plain pointers, or cursors that walk
// the text as it reads without its whitespace (WithoutWhitespace). Only the
// distances between positions count, so either reads the number of its text.
template <typename Cursor>
struct NumberSyntax {
  bool negative;
  Cursor first;
  Cursor point;
  Cursor mantissaEnd;
  char exponentLetter;
  std::int64_t exponent;
  Cursor end;
  Cursor stop;
  std::uint64_t significand;
  std::ptrdiff_t significandDigits;
  std::ptrdiff_t fractionDigits;
  bool droppedNonZero;
  SignsRead signs;
};

// An unsigned 64-bit integer holds any 19 decimal digits, a 32-bit one any 9:
// the digits of most numbers, which a 32-bit target then multiplies and adds
// in one register each, not in a pair. The digits are counted in the text's
// own distance type, as wide as the target's registers.
constexpr std::ptrdiff_t kMostSignificandDigits = 19;
constexpr std::ptrdiff_t kDigitsOf32Bits = 9;

template <typename Unsigned, typename Cursor>
Cursor AccumulateDigits(Cursor p, Unsigned& value, std::ptrdiff_t& digits, std::ptrdiff_t most) {
  Unsigned accumulated = value;
  std::ptrdiff_t count = digits;
  for (; IsDigit(*p) && count < most; ++p, ++count) {
    accumulated = accumulated * 10 + static_cast<Unsigned>(*p - '0');
  }
  value = accumulated;
  digits = count;
  return p;
}

// The digits of a number that goes on beyond nine: up to nineteen in 64 bits,
// then only whether one not kept is not zero. The counts are kept in locals, so
// that the loops run in registers.
template <typename Cursor>
Cursor ScanLongMantissaDigits(Cursor p, NumberSyntax<Cursor>& syntax) {
  std::ptrdiff_t digits = syntax.significandDigits;
  std::uint64_t significand = syntax.significand;
  p = AccumulateDigits(p, significand, digits, kMostSignificandDigits);
  bool droppedNonZero = syntax.droppedNonZero;
  for (; IsDigit(*p); ++p, ++digits) droppedNonZero = droppedNonZero || *p != '0';
  syntax.significand = significand;
  syntax.significandDigits = digits;
  syntax.droppedNonZero = droppedNonZero;
  return p;
}

// Leading zeros are not significant digits. Most numbers end within nine, in
// 32 bits, and never widen. Left as a call, which GCC makes of it, a number
// would cost more than its digits do.
template <typename Cursor>
[[gnu::always_inline]] inline Cursor ScanMantissaDigits(Cursor p, NumberSyntax<Cursor>& syntax) {
  std::ptrdiff_t digits = syntax.significandDigits;
  if (digits == 0) {
    while (*p == '0') ++p;
  }
  if (digits < kDigitsOf32Bits) {
    auto head = static_cast<std::uint32_t>(syntax.significand);
    p = AccumulateDigits(p, head, digits, kDigitsOf32Bits);
    syntax.significand = head;
    syntax.significandDigits = digits;
    if (!IsDigit(*p)) return p;
  }
  return ScanLongMantissaDigits(p, syntax);
}

// An exponent of this magnitude or more is read as this magnitude: no text in
// memory has anywhere near 10^17 digits, so it still outweighs the position of
// the first significant digit, and the number stays infinite or zero.
constexpr std::int64_t kExponentCap = 1000000000000000000;

template <typename Cursor>
void ScanExponent(NumberSyntax<Cursor>& syntax) {
  Cursor p = syntax.mantissaEnd;
  if (!IsExponentLetter(*p)) return;
  const char letter = *p;
  ++p;
  const bool negative = *p == '-';
  const bool sign = IsSignHere(*p);
  if (sign) {
    ++p;
    syntax.signs.taken = true;
    syntax.signs.behindFirst = true;
  }
  syntax.stop = p;
  if (!IsDigit(*p)) {
    syntax.signs.stoppedWhereOneGoes = !sign;
    return;
  }
  std::int64_t magnitude = 0;
  for (; IsDigit(*p); ++p) {
    if (magnitude < kExponentCap / 10) {
      magnitude = magnitude * 10 + (*p - '0');
    } else {
      magnitude = kExponentCap;
    }
  }
  syntax.exponentLetter = letter;
  syntax.exponent = negative ? -magnitude : magnitude;
  syntax.end = p;
  syntax.stop = p;
}

template <typename Cursor>
bool ScanNumber(const Cursor text, NumberSyntax<Cursor>& syntax) {
  Cursor p = SkipCSpace(text);
  syntax.negative = *p == '-';
  syntax.signs = {};
  if (IsSignHere(*p)) {
    syntax.signs = {true, p != text, false};
    ++p;
  }
  syntax.first = p;
  syntax.significand = 0;
  syntax.significandDigits = 0;
  syntax.fractionDigits = 0;
  syntax.droppedNonZero = false;
  p = ScanMantissaDigits(p, syntax);
  bool hasDigit = p != syntax.first;
  syntax.point = p;
  if (*p == '.') {
    Cursor fraction = p;
    ++fraction;
    p = ScanMantissaDigits(fraction, syntax);
    syntax.fractionDigits = p - fraction;
    hasDigit = hasDigit || p != fraction;
  }
  syntax.stop = p;
  if (!hasDigit) {
    syntax.signs.stoppedWhereOneGoes = p == syntax.first && !syntax.signs.taken;
    return false;
  }
  syntax.mantissaEnd = p;
  syntax.exponentLetter = '\0';
  syntax.exponent = 0;
  syntax.end = p;
  ScanExponent(syntax);
  return true;
}

template <typename Cursor>
Cursor FirstSignificantDigit(const NumberSyntax<Cursor>& syntax) {
  Cursor p = syntax.first;
  while (p != syntax.mantissaEnd && (*p == '0' || *p == '.')) ++p;
  return p;
}

// The power of ten of the first significant digit.
template <typename Cursor>
std::int64_t LeadingExponent(const NumberSyntax<Cursor>& syntax, Cursor significant) {
  const std::int64_t exponent = syntax.exponent;
  if (significant < syntax.point) return exponent + (syntax.point - significant) - 1;
  return exponent - (significant - syntax.point);
}

template <typename Cursor>
double Signed(const NumberSyntax<Cursor>& syntax, double magnitude) {
  return syntax.negative ? -magnitude : magnitude;
}

// std::from_chars for NearestDoubleOfDigits, which never relies on its errors.
struct StandardFromChars {
  std::from_chars_result operator()(const char* first, const char* last,
                                    double& value) const noexcept {
    return std::from_chars(first, last, value, std::chars_format::general);
  }
};

// The number's significant digits, cut down to kDecidingDigits and a 1 for
// any non-zero digit cut, go to NearestDoubleOfDigits: from_chars knows only
// 'e' and 'E', and reads a text without whitespace.
template <typename Cursor>
double ConvertDigits(const NumberSyntax<Cursor>& syntax, Cursor significant) {
  if (significant == syntax.mantissaEnd) return Signed(syntax, 0.0);
  char digits[kDecidingDigits + 1];
  std::size_t count = 0;
  bool cutNonZero = false;
  for (Cursor p = significant; p != syntax.mantissaEnd; ++p) {
    if (*p == '.') continue;
    if (count < kDecidingDigits) {
      digits[count++] = *p;
    } else if (*p != '0') {
      cutNonZero = true;
    }
  }
  if (cutNonZero) digits[count++] = '1';
  return Signed(syntax, NearestDoubleOfDigits(digits, count, LeadingExponent(syntax, significant),
                                              StandardFromChars()));
}

// The power of ten of the last digit in significand: the digits left out of it
// raise the power by one each. Both counts are distances in the text, so their
// difference is one too.
template <typename Cursor>
std::int64_t SignificandExponent(const NumberSyntax<Cursor>& syntax) {
  const std::ptrdiff_t dropped =
      std::max<std::ptrdiff_t>(0, syntax.significandDigits - kMostSignificandDigits);
  return syntax.exponent + (dropped - syntax.fractionDigits);
}

// Where the significand holds every digit, and it and its power of ten are both
// exact doubles.
template <typename Cursor>
bool IsOneExactOperation(const NumberSyntax<Cursor>& syntax, std::int64_t exponent) {
  return syntax.significandDigits <= kMostSignificandDigits &&
         mirvane::IsOneExactOperation(syntax.significand, exponent);
}

// A 32-bit x86 target converts a 64-bit integer on the x87 unit, through
// memory, and that stands in the way of every number; one of nine digits, as
// most significands are, is below 2^31 and takes one SSE2 instruction. Either
// is exact here.
template <typename Cursor>
double ExactDouble(const NumberSyntax<Cursor>& syntax) {
  if constexpr (sizeof(void*) < sizeof(std::uint64_t)) {
    if (syntax.significandDigits <= kDigitsOf32Bits) {
      return static_cast<double>(static_cast<std::int32_t>(syntax.significand));
    }
  }
  return static_cast<double>(syntax.significand);
}

// Otherwise NearestDoubleByProduct decides most numbers. When digits were left
// out of the significand, the number lies between significand and
// significand + 1 times its power of ten (10^19 still fits in 64 bits);
// rounding never goes down as the value goes up, so where both ends round
// alike, so does the number.
template <typename Cursor>
std::optional<double> TryNearestDoubleByProduct(const NumberSyntax<Cursor>& syntax,
                                                std::int64_t exponent) {
  const std::uint64_t significand = syntax.significand;
  const std::optional<double> low = NearestDoubleByProduct(significand, exponent);
  if (!syntax.droppedNonZero || !low) return low;
  const std::optional<double> high = NearestDoubleByProduct(significand + 1, exponent);
  if (high && *high == *low) return low;
  return std::nullopt;
}

// Every number that one operation cannot read. Callers rarely write such
// numbers; kept out of line, the buffers of ConvertDigits and the registers
// that these ways need are not set up for every other reading. A number with
// 'e' or 'E' that lies well inside the normal doubles goes to from_chars as it
// stands, however long it is: nothing there can be out of range.
template <typename Cursor>
[[gnu::noinline]] double ConvertBeyondOneOperation(const NumberSyntax<Cursor>& syntax,
                                                   std::int64_t exponent) {
  if (const std::optional<double> magnitude = TryNearestDoubleByProduct(syntax, exponent)) {
    return Signed(syntax, *magnitude);
  }
  const Cursor significant = FirstSignificantDigit(syntax);
  if constexpr (std::is_pointer_v<Cursor>) {
    const std::int64_t leading = LeadingExponent(syntax, significant);
    if (syntax.exponentLetter != 'd' && syntax.exponentLetter != 'D' &&
        leading > digits_of_doubles::kSmallestNormalExponent &&
        leading < digits_of_doubles::kOverflowThresholdExponent) {
      double magnitude = 0.0;
      StandardFromChars()(syntax.first, syntax.end, magnitude);
      return Signed(syntax, magnitude);
    }
  }
  return ConvertDigits(syntax, significant);
}

template <typename Cursor>
double Value(const NumberSyntax<Cursor>& syntax) {
  if (syntax.significandDigits == 0) return Signed(syntax, 0.0);
  const std::int64_t exponent = SignificandExponent(syntax);
  if (IsOneExactOperation(syntax, exponent)) {
    return Signed(syntax, OneExactOperation(ExactDouble(syntax), exponent));
  }
  return ConvertBeyondOneOperation(syntax, exponent);
}

}  // namespace

NumberReading ReadNumberInFull(const char* text) {
  NumberSyntax<const char*> syntax;
  const bool found = ScanNumber(text, syntax);
  return {found ? Value(syntax) : 0.0, syntax.stop, syntax.signs};
}

double ReadNumberSkippingWhitespace(const char* text) noexcept {
  NumberSyntax<WithoutWhitespace> syntax;
  return ScanNumber(WithoutWhitespace(text), syntax) ? Value(syntax) : 0.0;
}

bool WouldTakeAtStop(const NumberReading& reading, char next) noexcept {
  return reading.signs.stoppedWhereOneGoes && IsSignHere(next);
}

const char* NumberEndSkippingWhitespace(const char* text) noexcept {
  NumberSyntax<WithoutWhitespace> syntax;
  return ScanNumber(WithoutWhitespace(text), syntax) ? syntax.end.Place() : text;
}

}  // namespace mirvane
