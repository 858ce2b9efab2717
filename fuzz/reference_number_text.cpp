// SPDX-License-Identifier: MIT
#include "reference_number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct Expansion {
  std::string digits;  // seventeen, the first one non-zero
  int exponent;        // the power of ten of the first digit
};

// "%.16e" writes d.dddddddddddddddde±XX: seventeen significant digits rounded
// to nearest. The character between the first two digits is whatever the
// locale's decimal point is, so only digits are taken.
Expansion ExpandToSeventeenDigits(double magnitude) {
  char text[64];
  std::snprintf(text, sizeof text, "%.16e", magnitude);
  Expansion expansion{"", 0};
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') expansion.digits += *p;
  }
  expansion.exponent = static_cast<int>(std::strtol(p + 1, nullptr, 10));
  return expansion;
}

// The first six digits, raised by one unit in the last place when the seventh
// is 5 or more; a carry out of the first digit makes 100000 and raises the
// exponent.
Expansion RoundToSixDigits(const Expansion& seventeen) {
  Expansion six{seventeen.digits.substr(0, 6), seventeen.exponent};
  if (seventeen.digits[6] < '5') return six;
  int position = 5;
  while (position >= 0 && six.digits[position] == '9') six.digits[position--] = '0';
  if (position >= 0) {
    ++six.digits[position];
  } else {
    six.digits = "100000";
    ++six.exponent;
  }
  return six;
}

std::string WithoutTrailingZeros(std::string digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

std::string ExponentForm(const Expansion& six) {
  std::string text(1, six.digits[0]);
  const std::string fraction = WithoutTrailingZeros(six.digits.substr(1));
  if (!fraction.empty()) text += "." + fraction;
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%03d", six.exponent < 0 ? '-' : '+',
                std::abs(six.exponent));
  return text + exponent;
}

std::string FixedForm(const Expansion& six) {
  if (six.exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-six.exponent - 1), '0') +
           WithoutTrailingZeros(six.digits);
  }
  const std::size_t whole = static_cast<std::size_t>(six.exponent) + 1;
  const std::string fraction = WithoutTrailingZeros(six.digits.substr(whole));
  return six.digits.substr(0, whole) + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace

std::string ReferenceNumberText(double value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return negative ? "-nan" : "nan";
  if (std::isinf(value)) return negative ? "-1.#INF" : "1.#INF";
  if (value == 0) return "0";
  const Expansion six = RoundToSixDigits(ExpandToSeventeenDigits(std::fabs(value)));
  const bool exponentForm = six.exponent < -4 || six.exponent >= 6;
  return (negative ? "-" : "") + (exponentForm ? ExponentForm(six) : FixedForm(six));
}
