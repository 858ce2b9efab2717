// SPDX-License-Identifier: MIT
#include "reference_number_reading.h"

#include <cctype>
#include <cstdlib>

#include "fuzz_check.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipDigits(const char* p) {
  while (IsDigit(*p)) ++p;
  return p;
}

// Where the number that starts text ends: C space, a sign, digits with at
// most one point and one digit at least, then an exponent only when digits
// follow its letter and sign. Null when there is no digit.
const char* EndOfNumber(const char* text) {
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (*p == '+' || *p == '-') ++p;
  const char* integerEnd = SkipDigits(p);
  bool anyDigit = integerEnd != p;
  p = integerEnd;
  if (*p == '.') {
    const char* fractionEnd = SkipDigits(p + 1);
    anyDigit = anyDigit || fractionEnd != p + 1;
    p = fractionEnd;
  }
  if (!anyDigit) return nullptr;
  if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
    const char* exponent = p + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    const char* exponentEnd = SkipDigits(exponent);
    if (exponentEnd != exponent) p = exponentEnd;
  }
  return p;
}

}  // namespace

ReferenceReading ReferenceReadNumber(const char* text) {
  const char* end = EndOfNumber(text);
  if (end == nullptr) return {0.0, ""};
  std::string prefix(text, end);
  for (char& c : prefix) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  char* converted = nullptr;
  const double value = std::strtod(prefix.c_str(), &converted);
  FUZZ_CHECK(converted == prefix.c_str() + prefix.size(),
             "strtod stopped early in «" + prefix + "»: the reference scan is wrong");
  return {value, prefix};
}
