// SPDX-License-Identifier: MIT
// The powers of ten that are doubles exactly.
#ifndef MIRVANE_ENGINE_POWERS_OF_TEN_H
#define MIRVANE_ENGINE_POWERS_OF_TEN_H

namespace mirvane {

// 10^k = 5^k * 2^k is a double exactly while 5^k fits in the 53 bits of its
// significand: up to 10^22.
inline constexpr int kLargestExactPowerOfTen = 22;
inline constexpr double kExactPowersOfTen[kLargestExactPowerOfTen + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace mirvane

#endif
