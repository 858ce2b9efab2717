// SPDX-License-Identifier: MIT
// The exact decimal of odd * 2^power, for the points halfway between two
// doubles and the doubles themselves.
#ifndef MIRVANE_TESTS_SUPPORT_EXACT_DECIMAL_H
#define MIRVANE_TESTS_SUPPORT_EXACT_DECIMAL_H

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace mirvane {

// The exact decimal of odd * 2^power as "0." followed by its digits, times
// ten to the exponent.
struct ExactDecimal {
  std::string digits;
  int exponent;
};

inline ExactDecimal Exactly(std::uint64_t odd, int power) {
  std::vector<int> digits;  // least significant first
  for (; odd != 0; odd /= 10) digits.push_back(static_cast<int>(odd % 10));
  const int factor = power >= 0 ? 2 : 5;
  for (int i = 0; i < std::abs(power); ++i) {
    int carry = 0;
    for (int& digit : digits) {
      const int product = digit * factor + carry;
      digit = product % 10;
      carry = product / 10;
    }
    if (carry != 0) digits.push_back(carry);
  }
  ExactDecimal exact{std::string(digits.rbegin(), digits.rend()), 0};
  for (char& c : exact.digits) c = static_cast<char>('0' + c);
  exact.exponent = static_cast<int>(exact.digits.size()) + (power >= 0 ? 0 : power);
  return exact;
}

// The same digits less one unit in the last place.
inline std::string LessOneUnit(std::string digits) {
  std::size_t i = digits.size();
  while (digits[--i] == '0') digits[i] = '9';
  --digits[i];
  return digits;
}

}  // namespace mirvane

#endif
