// SPDX-License-Identifier: MIT
// The two ways of rounding a number to the six digits of its text, exposed so
// that the tests can hold the quick one to the exact one.
#ifndef MIRVANE_ENGINE_NUMBER_TEXT_INTERNAL_H
#define MIRVANE_ENGINE_NUMBER_TEXT_INTERNAL_H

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

inline constexpr int kDigits = 6;

// Rounds the 17-digit expansion of magnitude (finite, greater than zero) on its
// seventh digit. This is the definition of the rounding; it is always right.
SixDigits RoundSeventeenDigits(double magnitude);

// Gives the same answer as RoundSeventeenDigits, more cheaply, when it can tell
// that the answer is certain; nothing when it cannot.
std::optional<SixDigits> TryRoundQuickly(double magnitude);

}  // namespace number_text_internal

}  // namespace mirvane

#endif
