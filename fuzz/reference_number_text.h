// SPDX-License-Identifier: MIT
// The number text of a token, written the slow and plain way: the C library's
// exact 17-digit expansion, then the rounding and layout rules, digit by digit.
// The fuzzer holds the engine's fast writer to it.
#ifndef MIRVANE_FUZZ_REFERENCE_NUMBER_TEXT_H
#define MIRVANE_FUZZ_REFERENCE_NUMBER_TEXT_H

#include <string>

std::string ReferenceNumberText(double value);

#endif
