// SPDX-License-Identifier: MIT
// The text of a number in a token: general notation with six significant digits.
#ifndef MIRVANE_ENGINE_NUMBER_TEXT_H
#define MIRVANE_ENGINE_NUMBER_TEXT_H

#include <cstddef>

namespace mirvane {

// Long enough for the longest text, «-1.23457e-308».
constexpr std::size_t kNumberTextCapacity = 32;

// Writes the text of value into out (at least kNumberTextCapacity bytes, not
// zero-terminated) and returns its length. Independent of the host's locale.
std::size_t WriteNumberText(double value, char* out);

}  // namespace mirvane

#endif
