// SPDX-License-Identifier: MIT
// Reading significand * 10^exponent as the nearest double with integers alone.
//
// 10^q = 5^q * 2^q, and the table holds P, 5^q scaled by 2^-e into
// [2^127, 2^128) and cut down: 5^q = (P + d) * 2^e with 0 <= d < 1, and d = 0
// for 0 <= q <= 55, where 5^q has at most 128 bits. With the significand
// shifted left until its top bit is set, W = w * 2^s, the value is
// W * (P + d) * 2^(e + q - s), and W * P has 191 or 192 bits. Its top 64 bits
// carry the 53 bits of a double, its rounding bit and 9 or 10 more; what the
// cut-off parts of the product and of P add below them is known to lie in a
// range, and whenever every value in that range rounds alike, that rounding
// is the answer. The first try multiplies by the high half of P alone; when it
// cannot tell, the low half narrows the range to two units of the 128th bit;
// when that cannot tell either (the value lies within 2^-64 of a rounding
// point, or exactly on one for the inexact powers), the caller decides by the
// exact conversion.
#include "nearest_double.h"

#include <algorithm>
#include <limits>

#include "double_bits.h"
#include "powers_of_five.h"
#include "wide_multiplication.h"

namespace mirvane {
namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// Powers of five up to this one fit in the 128 bits of P without a cut.
constexpr int kLargestExactPowerOfFive = 55;

// What lies below the lowest bit of the 64 bits that are rounded, in units of
// that bit: whether it can reach 2 (and carry into the 64 bits), and whether
// it is known to be zero, known not to be, or not known.
enum class Remainder { kZero, kAboveZero, kUnknown };

struct Below {
  bool mayCarry;
  Remainder remainder;
};

constexpr int kSignificandBits = 53;   // with the hidden bit
constexpr int kLeastExponent = -1074;  // of the smallest subnormal's one bit
constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000u;

int BitLength(std::uint64_t x) { return 64 - __builtin_clzll(x); }

// Rounds the value upper * 2^unit + below (upper has 63 or 64 bits) to the
// nearest double. The rounding bit stands at position roundAt of upper: 54
// bits below the top for a normal result, and where 2^-1075 falls for a
// subnormal one.
std::optional<double> RoundUpper(std::uint64_t upper, int unit, Below below) {
  const int roundAt = std::max(BitLength(upper) - kSignificandBits - 1, kLeastExponent - 1 - unit);
  if (roundAt >= 64) {
    // Below half the smallest subnormal, unless the remainder can carry the
    // value up to it.
    if (roundAt > 64 || upper < kAllOnes - 1) return 0.0;
    return std::nullopt;
  }
  const std::uint64_t tailMask = (std::uint64_t{1} << roundAt) - 1;
  const std::uint64_t tail = upper & tailMask;
  if (below.mayCarry && tail >= tailMask) return std::nullopt;
  std::uint64_t kept = upper >> roundAt;
  const std::uint64_t roundBit = kept & 1;
  kept >>= 1;
  // Exactly half a unit, or no more than that as far as is known: a tie goes to
  // even, and an unknown remainder decides nothing unless kept is odd, when a
  // tie and anything above it both round up. Otherwise the rounding bit alone
  // decides, without a branch that the bits of random numbers would mislead.
  const Remainder beyond = tail != 0 ? Remainder::kAboveZero : below.remainder;
  if (roundBit != 0 && beyond == Remainder::kUnknown && (kept & 1) == 0) return std::nullopt;
  const std::uint64_t aboveHalf = beyond == Remainder::kAboveZero ? 1 : 0;
  kept += roundBit & (aboveHalf | (kept & 1));
  // kept counts units of 2^(roundAt + 1 + unit), at least 2^-1074. Adding it to
  // the exponent field, one less than its own, lets a carry out of the 53 bits
  // raise the exponent, and a subnormal become normal, as it should.
  const int keptUnit = roundAt + 1 + unit;
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(keptUnit - kLeastExponent) << (kSignificandBits - 1)) + kept;
  return DoubleOfBits(bits >= kInfinityBits ? kInfinityBits : bits);
}

}  // namespace

std::optional<double> NearestDoubleByProduct(std::uint64_t significand,
                                             std::int64_t exponent) noexcept {
  // Even 2^64 * 10^-343 lies below half the smallest subnormal, and 1 * 10^309
  // above the largest double.
  if (exponent < kSmallestPowerOfFive) return 0.0;
  if (exponent > kLargestPowerOfFive) return std::numeric_limits<double>::infinity();
  const int q = static_cast<int>(exponent);
  const int shift = __builtin_clzll(significand);
  const std::uint64_t scaled = significand << shift;
  const ScaledPowerOfFive& power = kScaledPowersOfFive[q - kSmallestPowerOfFive];
  // The unit of the top 64 bits of the 192-bit product: 2^(128 + e + q - s).
  const int unit = BinaryExponentOfPowerOfFive(q) - 127 + 128 + q - shift;

  // W * P_high: below its top 64 bits lie its own low 64 bits and W * P_low +
  // W * d, less than 2^128 + 2^64: less than 2 units in all.
  const WideProduct first = MultiplyWide(scaled, power.high);
  const Below firstBelow{true, first.low != 0 ? Remainder::kAboveZero : Remainder::kUnknown};
  if (const auto rounded = RoundUpper(first.high, unit, firstBelow)) return rounded;

  // The top 128 bits of W * P exactly; below them the lowest 64 bits of W * P
  // and W * d, less than 2 units of the 128th bit, and nothing more than those
  // 64 bits when d is 0. Only a middle word of all ones can then carry.
  const WideProduct second = MultiplyWide(scaled, power.low);
  const std::uint64_t middle = first.low + second.high;
  const std::uint64_t upper = first.high + (middle < first.low ? 1 : 0);
  Below below{};
  if (q >= 0 && q <= kLargestExactPowerOfFive) {
    below = {false, (middle | second.low) != 0 ? Remainder::kAboveZero : Remainder::kZero};
  } else {
    below = {middle == kAllOnes,
             (middle | second.low) != 0 ? Remainder::kAboveZero : Remainder::kUnknown};
  }
  return RoundUpper(upper, unit, below);
}

}  // namespace mirvane
