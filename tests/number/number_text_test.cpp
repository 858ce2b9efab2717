// SPDX-License-Identifier: MIT
#include "number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "number_text_exact.h"
#include "number_text_internal.h"

namespace mirvane {
namespace {

// Checks both writers against literal texts: each test is a table that ExpectTexts runs through
// WriteNumberText and WriteNumberTextExact by way of TextBy. TextBy also watches the buffer, so a
// right text with a stray write behind it still fails. Together the tables fix the format: six
// significant digits without trailing zeros after the point, plain form for decimal exponents from
// -4 to 5, and otherwise an exponent of three digits with its sign.
struct TextCase {
  double value;
  const char* text;
};

using Writer = std::size_t (*)(double, char*);

// Occurs in none of the expected texts, so a byte that was overwritten shows.
constexpr char kUntouched = '\x7f';
// Room behind the capacity, so that a write up to 16 bytes too far still lands in the buffer and
// is found.
constexpr std::size_t kGuard = 16;

// The text, after checking that nothing past it was written.
std::string TextBy(Writer write, double value) {
  char buffer[kNumberTextCapacity + kGuard];
  std::memset(buffer, kUntouched, sizeof buffer);
  const std::size_t length = write(value, buffer);
  EXPECT_LE(length, kNumberTextCapacity);
  // EXPECT_LE does not leave the function; without this return, a length beyond the buffer would
  // make the code below read outside it.
  if (length > kNumberTextCapacity) return {};
  // Starts at the length, not at the capacity, so a terminating zero or digits left behind the
  // text fail too.
  for (std::size_t i = length; i < sizeof buffer; ++i) {
    EXPECT_EQ(buffer[i], kUntouched) << "written at " << i << " past a text of " << length;
  }
  return std::string(buffer, length);
}

// Both paths must give the text: the quick one may decide or fall back.
template <std::size_t N>
void ExpectTexts(const TextCase (&cases)[N]) {
  for (const TextCase& c : cases) {
    // The hexadecimal form tells apart neighbouring doubles that look the same in short decimal.
    SCOPED_TRACE(testing::Message()
                 << "value " << c.value << " (" << std::hexfloat << c.value << ")");
    EXPECT_EQ(TextBy(WriteNumberText, c.value), c.text);
    EXPECT_EQ(TextBy(WriteNumberTextExact, c.value), c.text);
  }
}

TEST(NumberText, WritesAnExampleOfEveryRule) {
  const TextCase kCases[] = {
      {1024.125, "1024.13"},  {123456.5, "123457"},      {999999.5, "1e+006"}, {2, "2"},
      {0.5, "0.5"},           {3.14159265, "3.14159"},   {100000, "100000"},   {0.0001, "0.0001"},
      {1000000, "1e+006"},    {1234567, "1.23457e+006"}, {0.00001, "1e-005"},  {1e20, "1e+020"},
      {2.5e-300, "2.5e-300"},
  };
  ExpectTexts(kCases);
}

TEST(NumberText, ChoosesTheFormByTheRoundedExponent) {
  // The form follows from the exponent after rounding. 0.000099999949 has 4 as its seventh digit
  // and stays 9.99999e-005, while 0.00009999995 carries up to 1e-4 and so takes the plain form.
  const TextCase kCases[] = {
      {0.0001, "0.0001"},           {0.00001, "1e-005"},
      {0.000123456, "0.000123456"}, {0.000099999949, "9.99999e-005"},
      {0.00009999995, "0.0001"},    {9.999995e-5, "0.0001"},
      {999999, "999999"},           {999999.4999, "999999"},
      {999999.5, "1e+006"},         {1000000, "1e+006"},
      {123456, "123456"},           {12345.6, "12345.6"},
      {1.5e-5, "1.5e-005"},         {6.02e23, "6.02e+023"},
  };
  ExpectTexts(kCases);
}

// The rounding looks at the seventh digit of the 17-digit expansion, not at the
// exact binary value: 0.1234565 lies below its literal, yet its expansion
// 1.2345650000000000e-1 rounds up, where printf's "%.6g" rounds down.
TEST(NumberText, RoundsOnTheSeventhDigitOfTheExpansion) {
  // A 5 as seventh digit rounds up even on an exact tie: 1024.125 gives 1024.13, where rounding
  // half to even would give 1024.12. The expansion can also fall the other way: 99999.95 is stored
  // as 99999.949999999997, whose seventh digit is 4, so it gives 99999.9.
  const TextCase kCases[] = {
      {1024.125, "1024.13"},
      {123456.5, "123457"},
      {100000.5, "100001"},
      {0.1234565, "0.123457"},
      {0.0001234565, "0.000123457"},
      {2.884995e-05, "2.885e-005"},
      {5.384855e-300, "5.38486e-300"},
      {7.452225e22, "7.45223e+022"},
      {7.563545e307, "7.56355e+307"},
      {1.234565, "1.23456"},
      {1.0000049, "1"},
      {1.0000051, "1.00001"},
      {99999.95, "99999.9"},
      {99999.94999, "99999.9"},
  };
  ExpectTexts(kCases);
}

TEST(NumberText, CarriesARunOfNinesIntoTheNextDecade) {
  // When 999999 rounds up to 1000000, the digits become a single 1 and the exponent rises by one.
  // The last case has a seventh digit of 4 and must not carry.
  const TextCase kCases[] = {
      {9.999995, "10"},         {99999.96, "100000"},
      {99999.953125, "100000"}, {999999.5, "1e+006"},
      {9999995, "1e+007"},      {999999500000, "1e+012"},
      {0.0999999951, "0.1"},    {0.00999999951, "0.01"},
      {9.9999951e99, "1e+100"}, {9.9999949e99, "9.99999e+099"},
  };
  ExpectTexts(kCases);
}

TEST(NumberText, WritesSignsZerosAndInfinities) {
  // Rounding works on the magnitude, so -999999.5 moves away from zero to -1e+006. Negative zero
  // is the one value here that loses its sign.
  const TextCase kCases[] = {
      {-2.5, "-2.5"},
      {-0.0001, "-0.0001"},
      {-1e-5, "-1e-005"},
      {-999999.5, "-1e+006"},
      {-0.1234565, "-0.123457"},
      {-99999.953125, "-100000"},
      {0.0, "0"},
      {-0.0, "0"},
      {std::numeric_limits<double>::infinity(), "1.#INF"},
      {-std::numeric_limits<double>::infinity(), "-1.#INF"},
  };
  ExpectTexts(kCases);
}

TEST(NumberText, WritesTheEndsOfTheRange) {
  // Subnormals are so coarse that the text can differ from the literal: 1.5e-323 is stored as
  // three times the smallest double, about 1.48220e-323, and is written without the last zero.
  const TextCase kCases[] = {
      {DBL_MAX, "1.79769e+308"},
      {-DBL_MAX, "-1.79769e+308"},
      {1e308, "1e+308"},
      {DBL_MIN, "2.22507e-308"},
      {2.2250738585072009e-308, "2.22507e-308"},
      {-1.234567e-308, "-1.23457e-308"},
      {1e-310, "1e-310"},
      {1.5e-323, "1.4822e-323"},
      {9.8813129168249309e-324, "9.88131e-324"},
      {4.9406564584124654e-324, "4.94066e-324"},
      {-4.9406564584124654e-324, "-4.94066e-324"},
  };
  ExpectTexts(kCases);
}

TEST(NumberText, WritesWholeNumbers) {
  // Zeros before the point stay, as in 10, while zeros at the end of a fraction go:
  // 9007199254740992 rounds to 9.00720 and is written 9.0072e+015.
  const TextCase kCases[] = {
      {10, "10"},
      {4294967296.0, "4.29497e+009"},
      {123456789, "1.23457e+008"},
      {123456789012, "1.23457e+011"},
      {1e15, "1e+015"},
      {9007199254740992.0, "9.0072e+015"},
      {1e16, "1e+016"},
      {1e17, "1e+017"},
  };
  ExpectTexts(kCases);
}

TEST(NumberText, WritesShortDecimalsAsTheyAreRead) {
  const TextCase kCases[] = {
      {0.1, "0.1"}, {0.3, "0.3"}, {1.5, "1.5"}, {0.000125, "0.000125"}, {1234.5, "1234.5"},
  };
  ExpectTexts(kCases);
}

// A NaN never comes from reading a number, but a text for it must still be
// safe: «nan», with a '-' when its sign bit is set.
TEST(NumberText, WritesNanBySignBit) {
  // The standard does not fix the sign of this NaN, so copysign sets it for the first two cases.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TextCase kCases[] = {
      {std::copysign(nan, 1.0), "nan"},
      {std::copysign(nan, -1.0), "-nan"},
      {std::numeric_limits<double>::signaling_NaN(), "nan"},
  };
  ExpectTexts(kCases);
}

}  // namespace
}  // namespace mirvane
