// SPDX-License-Identifier: MIT
// Reading a number from a text whose whitespace characters are skipped rather
// than removed.
#ifndef MIRVANE_ENGINE_NUMBER_READING_WITHOUT_WHITESPACE_H
#define MIRVANE_ENGINE_NUMBER_READING_WITHOUT_WHITESPACE_H

#include "characters.h"
#include "number_reading.h"

namespace mirvane {

// What ReadNumber reads at the start of text once the whitespace characters
// are taken out of it, given what it read in place (ReadNumberWithStop):
// whitespace inside a number joins its parts, «1 000» reads as 1000 and «- 3»
// as -3. operandEnd is the next operator character or the end, behind text[0].
//
// A whitespace character fits in a number only within the C space before it,
// which the reading skips whole, as it skips what is left of it without the
// whitespace; anywhere else whitespace stops the reading. So a reading that
// stopped at some other character read what it reads in the text without
// whitespace. So does one that stopped at the whitespace before operandEnd,
// most often that between a number and an operator, unless the number goes on
// with the operator character. Only the others are read once more.
inline double ReadNumberWithoutWhitespace(const char* text, const NumberReading& inPlace,
                                          const char* operandEnd) noexcept {
  const char* stop = inPlace.stop;
  // Most readings stop at operandEnd, an operator character or the end, which
  // is no whitespace: told so without a second look at the character.
  if (stop == operandEnd || !IsWhitespace(*stop)) return inPlace.value;
  if (SkipWhitespace(stop) == operandEnd && !WouldTakeAtStop(inPlace, *operandEnd)) {
    return inPlace.value;
  }
  return ReadNumberSkippingWhitespace(text);
}

}  // namespace mirvane

#endif
