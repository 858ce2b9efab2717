// SPDX-License-Identifier: MIT
// The numbers that texts hold most, read inline: a sign, a register's worth of
// digits with at most one '.', and a short exponent without a sign, whose value
// one exact multiplication or division gives.
#ifndef MIRVANE_ENGINE_QUICK_NUMBER_READING_H
#define MIRVANE_ENGINE_QUICK_NUMBER_READING_H

#include <cstddef>
#include <cstdint>

#include "characters.h"
#include "double_arithmetic.h"
#include "powers_of_ten.h"
#include "sign_rule.h"

namespace mirvane {

// Every integer up to 2^53 is a double, and so is every power of ten up to
// 10^22: one multiplication or division of the two is then correctly rounded,
// which is what the full conversion gives.
inline constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

// Templates, so that each reading asks in the integers that it keeps: on a
// 32-bit target, the quick reading's are 32 bits wide.
template <typename Unsigned, typename Signed>
bool IsOneExactOperation(Unsigned significand, Signed exponent) noexcept {
  return significand <= kLargestExactInteger && exponent >= -kLargestExactPowerOfTen &&
         exponent <= kLargestExactPowerOfTen;
}

template <typename Signed>
double OneExactOperation(double exact, Signed exponent) noexcept {
  return exponent < 0 ? exact / kExactPowersOfTen[-exponent] : exact * kExactPowersOfTen[exponent];
}

namespace quick_number_reading {

// The digits are gathered in an integer as wide as the target's registers, so
// that a 32-bit target multiplies and adds each in one register, not in a pair:
// 19 digits on a 64-bit target, 9 on a 32-bit one. Either is below 2^63, or
// 2^31, when it is exact, so it becomes a double by one signed conversion.
using Digits = std::uintptr_t;
inline constexpr std::ptrdiff_t kMostDigits = sizeof(Digits) >= sizeof(std::uint64_t) ? 19 : 9;

// An exponent of more digits is rare, and leaves the reading to the full one.
inline constexpr std::ptrdiff_t kMostExponentDigits = 2;

// Digits beyond the most that fit wrap around unseen: the reading then counts
// too many and gives the number up.
template <typename Unsigned>
const char* Accumulate(const char* p, Unsigned& value) noexcept {
  Unsigned accumulated = value;
  for (unsigned digit; (digit = DigitValue(*p)) <= kLargestDigit; ++p) {
    accumulated = accumulated * 10 + digit;
  }
  value = accumulated;
  return p;
}

}  // namespace quick_number_reading

// What the quick reading made of a number: stop is null when it gave the
// number up, to the full reading; otherwise the reading stopped there, and
// signTaken tells that the number's first character was its sign.
struct QuickNumberReading {
  double value;
  const char* stop;
  bool signTaken;
};

// The number at text[0], read as ReadNumberInFull reads it, where its digits
// and its exponent are few enough: with no C space before it, no sign in its
// exponent and digits behind an exponent letter, the full reading stops where
// this one does, and takes a sign only at text[0].
inline QuickNumberReading ReadNumberQuickly(const char* text) noexcept {
  namespace quick = quick_number_reading;
  constexpr QuickNumberReading kGivenUp{0.0, nullptr, false};
  const bool signTaken = SignRoleOf(*text, SignPlace::kInNumber) == SignRole::kSign;
  const char* const first = text + (signTaken ? 1 : 0);
  quick::Digits significand = 0;
  const char* p = quick::Accumulate(first, significand);
  std::ptrdiff_t digits = p - first;
  std::ptrdiff_t exponent = 0;
  if (*p == '.') {
    const char* const fraction = p + 1;
    p = quick::Accumulate(fraction, significand);
    exponent = fraction - p;
    digits -= exponent;
  }
  if (digits == 0 || digits > quick::kMostDigits) return kGivenUp;
  if (IsExponentLetter(*p)) {
    const char* const exponentDigits = p + 1;
    unsigned magnitude = 0;
    p = quick::Accumulate(exponentDigits, magnitude);
    const std::ptrdiff_t count = p - exponentDigits;
    if (count == 0 || count > quick::kMostExponentDigits) return kGivenUp;
    exponent += static_cast<std::ptrdiff_t>(magnitude);
  }
  if (!IsOneExactOperation(significand, exponent)) return kGivenUp;
  const double magnitude =
      OneExactOperation(static_cast<double>(static_cast<std::intptr_t>(significand)), exponent);
  return {*text == '-' ? -magnitude : magnitude, p, signTaken};
}

}  // namespace mirvane

#endif
