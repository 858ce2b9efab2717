// SPDX-License-Identifier: MIT
// The two ways of rounding a number to the six digits of its text, and the
// writing of the text from those digits, exposed so that the tests can hold the
// quick way to the exact one.
#ifndef MIRVANE_ENGINE_NUMBER_TEXT_INTERNAL_H
#define MIRVANE_ENGINE_NUMBER_TEXT_INTERNAL_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace mirvane {

namespace number_text_internal {

// A positive number rounded to six significant digits: digits is in
// [100000, 999999] and stands for d.ddddd times ten to the exponent.
struct SixDigits {
  std::uint32_t digits;
  int exponent;
};

// Rounds the 17-digit expansion of magnitude (finite, greater than zero) on its
// seventh digit. This is the definition of the rounding; it is always right.
SixDigits RoundSeventeenDigits(double magnitude);

// Gives the same answer as RoundSeventeenDigits, more cheaply, when it can tell
// that the answer is certain; nothing when it cannot.
std::optional<SixDigits> TryRoundQuickly(double magnitude);

// The texts of zero, the infinities and NaN.
std::size_t WriteSpecialValue(double value, char* out);

// The text of a number of that sign whose magnitude rounds to these six digits.
std::size_t LayOut(bool negative, SixDigits rounded, char* out);

// WriteNumberText with the six digits rounded by Round.
template <SixDigits (*Round)(double)>
std::size_t WriteNumberTextRoundedBy(double value, char* out) {
  if (value == 0 || !std::isfinite(value)) return WriteSpecialValue(value, out);
  return LayOut(std::signbit(value), Round(std::fabs(value)), out);
}

}  // namespace number_text_internal

}  // namespace mirvane

#endif
