// SPDX-License-Identifier: MIT
// The double nearest to a decimal significand times a power of ten, found by
// integer multiplication with a truncated power of five.
#ifndef MIRVANE_ENGINE_NEAREST_DOUBLE_H
#define MIRVANE_ENGINE_NEAREST_DOUBLE_H

#include <cstdint>
#include <optional>

namespace mirvane {

// The double nearest to significand * 10^exponent (significand not zero), ties
// to even, with subnormals, infinity and zero as the exact conversion gives
// them. Nothing when the product is too close to a rounding point for the 128
// bits of the power of five to tell; the exact conversion must decide then.
std::optional<double> NearestDoubleByProduct(std::uint64_t significand,
                                             std::int64_t exponent) noexcept;

}  // namespace mirvane

#endif
