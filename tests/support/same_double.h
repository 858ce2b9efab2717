// SPDX-License-Identifier: MIT
// The bits of a double, and two doubles compared bit for bit: a NaN equals a
// NaN with the same bits, and 0.0 and -0.0 differ. The values that the tests
// expect are exact.
#ifndef MIRVANE_TESTS_SUPPORT_SAME_DOUBLE_H
#define MIRVANE_TESTS_SUPPORT_SAME_DOUBLE_H

#include <cstdint>
#include <cstring>

namespace mirvane {

inline std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline bool SameDouble(double a, double b) { return Bits(a) == Bits(b); }

}  // namespace mirvane

#endif
