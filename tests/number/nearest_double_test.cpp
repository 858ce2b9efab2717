// SPDX-License-Identifier: MIT
// The integer rounding behind the quick number reading: its table of powers
// of five, its wide multiplication, and its answers at the borders of what it
// can decide, each held to the C library's conversion.
#include "nearest_double.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "powers_of_five.h"
#include "same_double.h"
#include "wide_multiplication.h"

namespace mirvane {
namespace {

// A non-negative integer of any size, in 32-bit limbs, least significant
// first: just what the checks of the table need.
class BigNumber {
 public:
  explicit BigNumber(std::uint64_t value) {
    limbs = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    Trim();
  }

  static BigNumber PowerOfTwo(int power) {
    BigNumber result(0);
    result.limbs.assign(static_cast<std::size_t>(power / 32 + 1), 0);
    result.limbs.back() = std::uint32_t{1} << (power % 32);
    return result;
  }

  static BigNumber From128(std::uint64_t high, std::uint64_t low) {
    BigNumber result(high);
    result.ShiftLeft(64);
    return result.Add(BigNumber(low));
  }

  BigNumber& MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
    Trim();
    return *this;
  }

  BigNumber& MultiplyByPowerOfFive(int power) {
    for (int i = 0; i < power; ++i) MultiplyBy(5);
    return *this;
  }

  BigNumber& ShiftLeft(int bits) {
    for (int i = 0; i < bits; ++i) MultiplyBy(2);
    return *this;
  }

  BigNumber& Add(const BigNumber& other) {
    limbs.resize(std::max(limbs.size(), other.limbs.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
      const std::uint64_t sum =
          std::uint64_t{limbs[i]} + (i < other.limbs.size() ? other.limbs[i] : 0) + carry;
      limbs[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    Trim();
    return *this;
  }

  bool operator<(const BigNumber& other) const {
    if (limbs.size() != other.limbs.size()) return limbs.size() < other.limbs.size();
    for (std::size_t i = limbs.size(); i-- > 0;) {
      if (limbs[i] != other.limbs[i]) return limbs[i] < other.limbs[i];
    }
    return false;
  }

  bool operator<=(const BigNumber& other) const { return !(other < *this); }

 private:
  void Trim() {
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
  }

  std::vector<std::uint32_t> limbs;
};

// Each entry P with its exponent b satisfies P * 2^(b - 127) <= 5^q <
// (P + 1) * 2^(b - 127), and 2^b <= 5^q < 2^(b + 1): compared as integers
// after both sides are multiplied by whatever makes them whole.
TEST(PowersOfFive, HoldEveryPowerCutDownAndItsBinaryExponent) {
  for (int q = kSmallestPowerOfFive; q <= kLargestPowerOfFive; ++q) {
    SCOPED_TRACE(testing::Message() << "5^" << q);
    const ScaledPowerOfFive& entry = kScaledPowersOfFive[q - kSmallestPowerOfFive];
    ASSERT_NE(entry.high >> 63, 0u);
    const int exponent = BinaryExponentOfPowerOfFive(q);
    const int positive = q >= 0 ? q : 0;
    const int negative = q >= 0 ? 0 : -q;
    // 5^q * 5^negative * 2^k = 5^positive * 2^k, with 2^k large enough.
    const int k = 1200;
    BigNumber power = BigNumber(1).MultiplyByPowerOfFive(positive).ShiftLeft(k);
    BigNumber low = BigNumber::From128(entry.high, entry.low)
                        .MultiplyByPowerOfFive(negative)
                        .ShiftLeft(k + exponent - 127);
    BigNumber high = BigNumber::From128(entry.high, entry.low)
                         .Add(BigNumber(1))
                         .MultiplyByPowerOfFive(negative)
                         .ShiftLeft(k + exponent - 127);
    EXPECT_TRUE(low <= power);
    EXPECT_TRUE(power < high);
    const BigNumber floorPower =
        BigNumber::PowerOfTwo(k + exponent).MultiplyByPowerOfFive(negative);
    const BigNumber ceilingPower =
        BigNumber::PowerOfTwo(k + exponent + 1).MultiplyByPowerOfFive(negative);
    EXPECT_TRUE(floorPower <= power);
    EXPECT_TRUE(power < ceilingPower);
  }
}

TEST(WideMultiplication, HalvesGiveTheFullProduct) {
  const std::uint64_t kEdges[] = {
      0,     1,         2,          0xFFFFFFFFu,         0x100000000,        0x1FFFFFFFF,
      ~0ull, ~0ull - 1, 1ull << 63, 0x8000000080000000u, 0xFFFFFFFF00000000u};
  std::vector<std::uint64_t> values(std::begin(kEdges), std::end(kEdges));
  std::mt19937_64 random(128);
  for (int i = 0; i < 2000; ++i) values.push_back(random() >> (i % 64));
  for (std::uint64_t a : values) {
    for (std::uint64_t b : values) {
      const WideProduct halves = MultiplyWideByHalves(a, b);
      // The low half is the plain product, and on a compiler with a 128-bit
      // integer both ways must agree.
      ASSERT_EQ(halves.low, a * b);
      const WideProduct wide = MultiplyWide(a, b);
      ASSERT_EQ(halves.high, wide.high) << a << " * " << b;
      ASSERT_EQ(halves.low, wide.low);
    }
  }
  EXPECT_EQ(MultiplyWideByHalves(~0ull, ~0ull).high, ~0ull - 1);
  EXPECT_EQ(MultiplyWideByHalves(1ull << 32, 1ull << 32).high, 1u);
  EXPECT_EQ(MultiplyWideByHalves(0x123456789ABCDEFu, 0x1000).high, 0x12u);
  EXPECT_EQ(MultiplyWideByHalves(0x123456789ABCDEFu, 0x1000).low, 0x3456789ABCDEF000u);
}

double Strtod(std::uint64_t significand, int exponent) {
  const std::string text = std::to_string(significand) + "e" + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);
}

// Either no answer, or the C library's.
void ExpectNoneOrRight(std::uint64_t significand, int exponent) {
  const std::optional<double> quick = NearestDoubleByProduct(significand, exponent);
  if (!quick) return;
  const double expected = Strtod(significand, exponent);
  EXPECT_EQ(Bits(*quick), Bits(expected)) << significand << "e" << exponent << ": " << std::hexfloat
                                          << *quick << " instead of " << expected;
}

const std::uint64_t kBorderSignificands[] = {
    1,
    2,
    3,
    5,
    7,
    9,
    10,
    (1ull << 53) - 1,
    1ull << 53,
    (1ull << 53) + 1,
    (1ull << 54) + 2,
    (1ull << 63) - 1,
    1ull << 63,
    (1ull << 63) + (1ull << 10),
    (1ull << 63) + (1ull << 10) + 1,
    9999999999999999999u,
    10000000000000000000u,
    18446744073709551615u,
    17976931348623157u,
    17976931348623158u,
    22250738585072011u,
    22250738585072014u,
    24703282292062327u,
    24703282292062328u,
    49406564584124654u,
    45035996273704965u,
    4503599627370497u,
    123456789012345678u,
};

// Every power of the table and just beyond it, with significands at the
// borders: of the exact integers, of 64 bits, of 19 digits, and the digits of
// the extreme doubles and of points halfway between two doubles.
TEST(NearestDoubleByProduct, GivesNothingOrTheExactAnswerForEveryPower) {
  for (int q = kSmallestPowerOfFive - 3; q <= kLargestPowerOfFive + 3; ++q) {
    for (std::uint64_t significand : kBorderSignificands) ExpectNoneOrRight(significand, q);
  }
}

TEST(NearestDoubleByProduct, ReadsZeroAndInfinityBeyondTheTable) {
  EXPECT_EQ(Bits(*NearestDoubleByProduct(~0ull, kSmallestPowerOfFive - 1)), Bits(0.0));
  EXPECT_EQ(*NearestDoubleByProduct(1, kLargestPowerOfFive + 1),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(*NearestDoubleByProduct(1, 308), 1e308);
  EXPECT_EQ(*NearestDoubleByProduct(17976931348623157u, 292), DBL_MAX);
  EXPECT_EQ(*NearestDoubleByProduct(17976931348623159u, 292),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(*NearestDoubleByProduct(49406564584124654u, -340), std::ldexp(1.0, -1074));
  EXPECT_EQ(*NearestDoubleByProduct(22250738585072014u, -324), DBL_MIN);
}

// Points exactly halfway between two doubles: those of the exact powers
// (0 <= q <= 55) it decides, to even; of the others it must give no answer
// or the right one.
TEST(NearestDoubleByProduct, DecidesTiesOfExactPowersToEven) {
  EXPECT_EQ(*NearestDoubleByProduct((1ull << 53) + 1, 0), 9007199254740992.0);
  EXPECT_EQ(*NearestDoubleByProduct((1ull << 53) + 3, 0), 9007199254740996.0);
  EXPECT_EQ(*NearestDoubleByProduct((1ull << 63) + (1ull << 10), 0), 9223372036854775808.0);
  EXPECT_EQ(*NearestDoubleByProduct((1ull << 63) + (3ull << 10), 0), 9223372036854779904.0);
  std::mt19937_64 random(54);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t odd = (random() >> 10) | 1 | (1ull << 53);  // 54 bits
    const int shift = static_cast<int>(random() % 10);
    const std::uint64_t tie = odd << shift;
    for (int q : {0, 1, 2}) {
      ExpectNoneOrRight(tie, q);
      ASSERT_TRUE(NearestDoubleByProduct(tie, q).has_value()) << tie << "e" << q;
    }
    // odd * 2^-k = odd * 5^k * 10^-k, a tie with a negative power.
    for (int k = 1; k <= 3; ++k) {
      std::uint64_t digits = odd;
      for (int j = 0; j < k; ++j) digits *= 5;
      ExpectNoneOrRight(digits, -k);
    }
  }
}

// The shortest texts of random doubles are what the cut-off power decides:
// its answers are right, and it declines no more than a rare case (some 6 in
// 10000: values that are themselves doubles, such as 2.1036170150370825e+14,
// which a cut-off negative power puts just below a rounding point), so that
// the exact conversion stays the exception.
TEST(NearestDoubleByProduct, DecidesNearlyAllShortestTextsOfRandomDoubles) {
  std::mt19937_64 random(1075);
  int declined = 0;
  constexpr int kCount = 100000;
  for (int i = 0; i < kCount; ++i) {
    double value = 0;
    do {
      value = FromBits(random());
    } while (!std::isfinite(value) || value <= 0);
    char text[40];
    *std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific).ptr = '\0';
    // d.ddde±x as the significand ddd and the power of its last digit.
    std::uint64_t significand = 0;
    int digitsAfterPoint = -1;
    const char* p = text;
    for (; *p != 'e'; ++p) {
      if (*p == '.') {
        digitsAfterPoint = 0;
        continue;
      }
      significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
      if (digitsAfterPoint >= 0) ++digitsAfterPoint;
    }
    const int exponent = std::atoi(p + 1) - std::max(digitsAfterPoint, 0);
    const std::optional<double> quick = NearestDoubleByProduct(significand, exponent);
    if (!quick) {
      ++declined;
      continue;
    }
    ASSERT_EQ(Bits(*quick), Bits(value)) << text;
  }
  EXPECT_LT(declined, kCount / 1000) << declined << " declined";
}

}  // namespace
}  // namespace mirvane
