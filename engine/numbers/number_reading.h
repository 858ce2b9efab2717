// SPDX-License-Identifier: MIT
// Reading the value of a number token from the expression text.
#ifndef MIRVANE_ENGINE_NUMBER_READING_H
#define MIRVANE_ENGINE_NUMBER_READING_H

#include "quick_number_reading.h"

namespace mirvane {

// Reads the longest number at the start of text (zero-terminated): optional
// leading C space (the space characters of the C locale's isspace), an
// optional sign, digits with at most one '.', and an optional exponent
// introduced by 'e', 'E', 'd' or 'D'. The value is 0 when no digit is there.
// Independent of the host's locale.
//
// stop is the character at which the reading stopped: the first one that does
// not fit the number's syntax where it stands (an exponent letter and its sign
// without digits behind them count as looked at). The value depends on nothing
// behind stop, so a text that agrees with this one up to and including stop
// reads as the same number. The reading takes a sign where the sign rule says
// that a number reads one (sign_rule.h), and no other operator character;
// signs tells what it did there.
struct SignsRead {
  // It took a sign.
  bool taken : 1;
  // It took one behind text[0]: its own behind C space, or its exponent's.
  bool behindFirst : 1;
  // It stopped where it reads a sign, and found none there.
  bool stoppedWhereOneGoes : 1;
};
struct NumberReading {
  double value;
  const char* stop;
  SignsRead signs;
};
NumberReading ReadNumberInFull(const char* text);

// The same reading, the most frequent numbers read inline.
inline NumberReading ReadNumberWithStop(const char* text) {
  const QuickNumberReading quick = ReadNumberQuickly(text);
  if (quick.stop == nullptr) return ReadNumberInFull(text);
  return {quick.value, quick.stop, {quick.signTaken, false, false}};
}

// The value of that reading of text as it reads without its whitespace
// characters, read in place: no copy of the text is made. Beyond the text it
// needs a fixed window on the stack, which a long number's significant digits
// are cut down into: no double depends on more of them than that holds.
double ReadNumberSkippingWhitespace(const char* text) noexcept;

// Whether reading would have gone on had the character next stood at its stop,
// for next an operator character or the terminating zero.
bool WouldTakeAtStop(const NumberReading& reading, char next) noexcept;

// Where the number that text holds once its whitespace characters are taken
// out ends, as a place in text: at the first character behind the number that
// is not whitespace, or text itself when no digit is there.
const char* NumberEndSkippingWhitespace(const char* text) noexcept;

}  // namespace mirvane

#endif
