// SPDX-License-Identifier: MIT
// The full 128-bit product of two 64-bit integers, on every compiler and
// target: with the compiler's 128-bit integer where it has one, and from four
// 32-bit products where it has not (32-bit x86).
#ifndef MIRVANE_ENGINE_WIDE_MULTIPLICATION_H
#define MIRVANE_ENGINE_WIDE_MULTIPLICATION_H

#include <cstdint>

namespace mirvane {

struct WideProduct {
  std::uint64_t high;
  std::uint64_t low;
};

// The schoolbook product of the 32-bit halves; no partial sum overflows, since
// (2^32 - 1)^2 + 2 (2^32 - 1) < 2^64.
inline WideProduct MultiplyWideByHalves(std::uint64_t a, std::uint64_t b) noexcept {
  constexpr std::uint64_t kHalf = 0xFFFFFFFFu;
  const std::uint64_t lowLow = (a & kHalf) * (b & kHalf);
  const std::uint64_t highLow = (a >> 32) * (b & kHalf);
  const std::uint64_t lowHigh = (a & kHalf) * (b >> 32);
  const std::uint64_t highHigh = (a >> 32) * (b >> 32);
  const std::uint64_t middle = (lowLow >> 32) + (highLow & kHalf) + lowHigh;
  return {highHigh + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & kHalf)};
}

inline WideProduct MultiplyWide(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(__SIZEOF_INT128__)
  __extension__ typedef unsigned __int128 Wide;
  const Wide product = static_cast<Wide>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return MultiplyWideByHalves(a, b);
#endif
}

}  // namespace mirvane

#endif
