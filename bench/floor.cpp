// SPDX-License-Identifier: MIT
#include "floor.h"

#include <charconv>
#include <cstring>

namespace {

bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

// The length comes first because from_chars needs the end of its range; an
// evaluator of a zero-terminated text must find that end too.
double FloorSum(const char* text) {
  const char* const end = text + std::strlen(text);
  double sum = 0.0;
  for (const char* p = text; p < end;) {
    if (!StartsNumber(*p)) {
      ++p;
      continue;
    }
    double value = 0.0;
    const auto read = std::from_chars(p, end, value);
    sum += value;
    p = read.ptr == p ? p + 1 : read.ptr;
  }
  return sum;
}
