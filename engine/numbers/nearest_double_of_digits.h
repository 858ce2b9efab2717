// SPDX-License-Identifier: MIT
// The double nearest to a decimal number given by its significant digits: the
// way of number reading for the numbers that its integer paths cannot decide.
#ifndef MIRVANE_ENGINE_NEAREST_DOUBLE_OF_DIGITS_H
#define MIRVANE_ENGINE_NEAREST_DOUBLE_OF_DIGITS_H

#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace mirvane {

// A correctly rounded conversion needs no more significant digits than a
// point halfway between two neighbouring doubles can have. The longest of
// those are odd multiples m of 2^-1075 with m below 2^54, whose digits are
// those of m * 5^1075: at most 54 log10(2) + 1075 log10(5) < 768. A number cut
// after 768 digits, with a 1 put behind them when a non-zero digit was cut,
// lies on the same side of every number of at most 768 digits, every halfway
// point and every double among them, as the whole number.
inline constexpr std::size_t kDecidingDigits = 768;

namespace digits_of_doubles {

// The exact digits of DBL_MIN = 2^-1022, 2.2250...e-308, and of 2^1024 - 2^970,
// 1.7976...e308, the point halfway between DBL_MAX and 2^1024, from which on a
// number rounds to infinity.
inline constexpr char kSmallestNormal[] =
    "2225073858507201383090232717332404064219215980462331830553327416887204434813"
    "9181958542831590125110205640673397310358110051524341615534601088560123853777"
    "1882113077799353200233047961014744258363607192156504694250373420837525080665"
    "0616658158948720491179968591639648500635908770118304874799780887753749949451"
    "5804516050509153998565824708186451135379358049921159810857660519924333521143"
    "5239014879569960959128889160299264151106346631339366347758651302937176204732"
    "5631781485664350872122828637642044846811407613911477062801689853244110024161"
    "4474216185671661505401542850847167529019031613227788967297073731233340869889"
    "8317506783884692609277397797285865965494109136909540613646756870239867831529"
    "0680984617210924625396728515625";
inline constexpr int kSmallestNormalExponent = -308;
inline constexpr char kOverflowThreshold[] =
    "1797693134862315807937289714053034150799341327100378269361737789804449682927"
    "6475094664901797758720709633028641669288791094655554785194040263065748867150"
    "5820681908902000708383676273854845817711531764475730270069855571366959622842"
    "9148198608349364752927190741684443655107043427115596995080930428801779041744"
    "97792";
inline constexpr int kOverflowThresholdExponent = 308;

// 10^-324 lies below 2^-1075, half the smallest subnormal: a number whose
// first digit stands further down rounds to zero.
inline constexpr int kSmallestRoundingExponent = -324;

// The digits of DBL_MIN plus a number whose first digit stands up to 16
// places further down, or that number's own digits, and a point and an
// exponent.
inline constexpr std::size_t kTextRoom = kDecidingDigits + 1 + 16 + 8;

// Whether the digits d.ddd are below those of limit, at the same power of ten.
inline bool DigitsBelow(const char* digits, std::size_t count, const char* limit,
                        std::size_t limitCount) noexcept {
  const std::size_t longer = count > limitCount ? count : limitCount;
  for (std::size_t i = 0; i < longer; ++i) {
    const char own = i < count ? digits[i] : '0';
    const char other = i < limitCount ? limit[i] : '0';
    if (own != other) return own < other;
  }
  return false;
}

// Writes the digits as d.ddd e exponent and gives the end of the text.
inline char* WriteScientific(const char* digits, std::size_t count, int exponent,
                             char* out) noexcept {
  *out++ = digits[0];
  *out++ = '.';
  std::memcpy(out, digits + 1, count - 1);
  out += count - 1;
  *out++ = 'e';
  return std::to_chars(out, out + 5, exponent).ptr;
}

// The digits of the sum of DBL_MIN and a number whose first digit stands shift
// places behind DBL_MIN's. The number is below 3 * 10^-308, so the sum is below
// 10^-307 and its first digit stands where DBL_MIN's does.
inline std::size_t AddSmallestNormal(const char* digits, std::size_t count, std::size_t shift,
                                     char* sum) noexcept {
  const std::size_t normalCount = sizeof kSmallestNormal - 1;
  const std::size_t length = shift + count > normalCount ? shift + count : normalCount;
  int carry = 0;
  for (std::size_t i = length; i-- > 0;) {
    int column = carry;
    if (i < normalCount) column += kSmallestNormal[i] - '0';
    if (i >= shift && i - shift < count) column += digits[i - shift] - '0';
    carry = column / 10;
    sum[i] = static_cast<char>('0' + column % 10);
  }
  return length;
}

}  // namespace digits_of_doubles

// The double nearest to d1.d2d3...dk * 10^leadingExponent, ties to even, for
// count digits d1..dk, d1 not zero and count at most kDecidingDigits + 1.
// fromChars converts a text as std::from_chars converts it to a double.
//
// Whether the number overflows or lies below the normal doubles is told from
// its digits, not from an error of fromChars: a library that follows LWG 3081
// reports a range error for a subnormal result too, and leaves the value
// unset. So fromChars only converts numbers whose double is normal. A number x
// below DBL_MIN is converted as x + DBL_MIN, in [DBL_MIN, 2^-1021], where the
// doubles lie 2^-1074 apart as the subnormals do, both with an even one at
// DBL_MIN; taking DBL_MIN away again is exact. Where x + DBL_MIN rounds to
// 2^-1021, x lies within half a unit of DBL_MIN, either side, and rounds to
// DBL_MIN or to the double above it, which x itself then converts to.
template <typename FromChars>
double NearestDoubleOfDigits(const char* digits, std::size_t count, std::int64_t leadingExponent,
                             FromChars fromChars) noexcept {
  using namespace digits_of_doubles;
  if (leadingExponent > kOverflowThresholdExponent ||
      (leadingExponent == kOverflowThresholdExponent &&
       !DigitsBelow(digits, count, kOverflowThreshold, sizeof kOverflowThreshold - 1))) {
    return std::numeric_limits<double>::infinity();
  }
  if (leadingExponent < kSmallestRoundingExponent) return 0.0;
  // The value stays 0 where fromChars reports an error and leaves it unset.
  const auto convert = [&fromChars](const char* first, const char* last) {
    double value = 0.0;
    fromChars(first, last, value);
    return value;
  };
  const auto exponent = static_cast<int>(leadingExponent);
  char text[kTextRoom];
  const char* const end = WriteScientific(digits, count, exponent, text);
  // From 3 * 10^-308 on, the number is above DBL_MIN.
  if (exponent > kSmallestNormalExponent ||
      (exponent == kSmallestNormalExponent && digits[0] > kSmallestNormal[0])) {
    return convert(text, end);
  }

  char sum[kTextRoom];
  const std::size_t sumCount = AddSmallestNormal(
      digits, count, static_cast<std::size_t>(kSmallestNormalExponent - exponent), sum);
  char sumText[kTextRoom + 8];
  const double offset =
      convert(sumText, WriteScientific(sum, sumCount, kSmallestNormalExponent, sumText));
  if (offset < 2 * DBL_MIN) return offset - DBL_MIN;
  const double value = convert(text, end);
  if (offset == 2 * DBL_MIN) return value > DBL_MIN ? value : DBL_MIN;
  return value;
}

}  // namespace mirvane

#endif
