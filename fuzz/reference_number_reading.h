// SPDX-License-Identifier: MIT
// The value of a number token, read the plain way: the longest prefix of the
// token syntax found by a scan of its own, then the C library's strtod in the
// "C" locale on that prefix, with 'd' and 'D' written as 'e'. The fuzzer holds
// the engine's reader to it.
#ifndef MIRVANE_FUZZ_REFERENCE_NUMBER_READING_H
#define MIRVANE_FUZZ_REFERENCE_NUMBER_READING_H

#include <cstddef>
#include <string>

struct ReferenceReading {
  double value;
  // The prefix as strtod was given it; empty when the text has no number.
  std::string converted;
};

// Needs the "C" locale for LC_NUMERIC and LC_CTYPE.
ReferenceReading ReferenceReadNumber(const char* text);

#endif
