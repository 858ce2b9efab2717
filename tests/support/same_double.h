// SPDX-License-Identifier: MIT
// Two doubles compared bit for bit: a NaN equals a NaN with the same bits, and
// 0.0 and -0.0 differ. The values that the tests expect are exact.
#ifndef MIRVANE_TESTS_SUPPORT_SAME_DOUBLE_H
#define MIRVANE_TESTS_SUPPORT_SAME_DOUBLE_H

#include <cstring>

namespace mirvane {

inline bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace mirvane

#endif
