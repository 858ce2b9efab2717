// SPDX-License-Identifier: MIT
// The 64 bits of a double, and the double of 64 bits.
#ifndef MIRVANE_ENGINE_DOUBLE_BITS_H
#define MIRVANE_ENGINE_DOUBLE_BITS_H

#include <cstdint>
#include <cstring>

namespace mirvane {

inline std::uint64_t BitsOfDouble(double value) noexcept {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline double DoubleOfBits(std::uint64_t bits) noexcept {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace mirvane

#endif
