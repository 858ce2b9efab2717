// SPDX-License-Identifier: MIT
// ReadNumberWithStop for callers that want the value, or the value and the stop.
#ifndef MIRVANE_TESTS_SUPPORT_READ_NUMBER_H
#define MIRVANE_TESTS_SUPPORT_READ_NUMBER_H

#include "number_reading.h"

namespace mirvane {

inline double ReadNumber(const char* text, const char** stop) {
  const NumberReading reading = ReadNumberWithStop(text);
  *stop = reading.stop;
  return reading.value;
}

inline double ReadNumber(const char* text) { return ReadNumberWithStop(text).value; }

}  // namespace mirvane

#endif
