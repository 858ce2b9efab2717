// SPDX-License-Identifier: MIT
// The text of a number with its six digits rounded by the exact way alone.
#ifndef MIRVANE_TESTS_SUPPORT_NUMBER_TEXT_EXACT_H
#define MIRVANE_TESTS_SUPPORT_NUMBER_TEXT_EXACT_H

#include <cstddef>

#include "number_text_layout.h"

namespace mirvane {

// WriteNumberText with RoundSeventeenDigits alone.
inline std::size_t WriteNumberTextExact(double value, char* out) {
  using number_text_internal::RoundSeventeenDigits;
  return number_text_internal::WriteNumberTextRoundedBy<RoundSeventeenDigits>(value, out);
}

}  // namespace mirvane

#endif
