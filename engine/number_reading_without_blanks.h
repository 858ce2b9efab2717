// SPDX-License-Identifier: MIT
// Reading a number from a text whose whitespace characters are skipped rather
// than removed.
#ifndef MIRVANE_ENGINE_NUMBER_READING_WITHOUT_BLANKS_H
#define MIRVANE_ENGINE_NUMBER_READING_WITHOUT_BLANKS_H

#include "character_classes.h"
#include "number_reading.h"

namespace mirvane {

// ReadNumber of the text without its whitespace characters (blank, carriage
// return, line feed, tab), made up in a window of its own that first takes
// the characters of text before reach and one more. Throws std::bad_alloc only
// for a number that is too long for the stack.
double ReadNumberFromCopyWithoutBlanks(const char* text, const char* reach);

// What ReadNumber reads at the start of text once the whitespace characters
// are taken out of it, given what it read in place: a blank inside a number
// joins its parts, «1 000» reads as 1000 and «- 3» as -3. operandEnd is the
// next operator character or the end, behind text[0].
//
// A blank fits in a number only within the white space before it, which the
// reading skips whole, as it skips what is left of it without blanks; anywhere
// else a blank stops the reading. So a reading that stopped at some other
// character read what it reads in the text without blanks. So does one that
// stopped at the blanks before operandEnd, most often those between a number
// and an operator, unless the number goes on with the operator character.
inline double ReadNumberWithoutBlanks(const char* text, const NumberReading& inPlace,
                                      const char* operandEnd) {
  const char* stop = inPlace.stop;
  if (!IsWhitespace(*stop)) return inPlace.value;
  if (SkipWhitespace(stop) == operandEnd && !ReadingGoesOnWith(text, stop, *operandEnd)) {
    return inPlace.value;
  }
  return ReadNumberFromCopyWithoutBlanks(text, stop);
}

}  // namespace mirvane

#endif
