// SPDX-License-Identifier: MIT
// Reading the value of a number token from the expression text.
#ifndef MIRVANE_ENGINE_NUMBER_READING_H
#define MIRVANE_ENGINE_NUMBER_READING_H

namespace mirvane {

// Reads the longest number at the start of text (zero-terminated): optional
// leading white space, an optional sign, digits with at most one '.', and an
// optional exponent introduced by 'e', 'E', 'd' or 'D'. Returns 0 when no digit
// is there. Independent of the host's locale.
double ReadNumber(const char* text);

}  // namespace mirvane

#endif
