// SPDX-License-Identifier: MIT
// ReadNumber for callers that want the value alone.
#ifndef MIRVANE_TESTS_SUPPORT_WHOLE_NUMBER_READING_H
#define MIRVANE_TESTS_SUPPORT_WHOLE_NUMBER_READING_H

#include "number_reading.h"

namespace mirvane {

inline double ReadNumber(const char* text) {
  const char* stop;
  return ReadNumber(text, &stop);
}

}  // namespace mirvane

#endif
