// SPDX-License-Identifier: MIT
#include "read_number.h"

#include <gtest/gtest.h>

#include <algorithm>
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

#include "mirvane.h"
#include "exact_decimal.h"
#include "same_double.h"

namespace mirvane {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const double kSmallestSubnormal = std::ldexp(1.0, -1074);

// Compared bit for bit, so that -0 differs from +0.
void ExpectReads(const std::string& text, double expected) {
  const double actual = ReadNumber(text.c_str());
  EXPECT_EQ(Bits(actual), Bits(expected))
      << "reading «" << (text.size() > 60 ? text.substr(0, 60) + "…" : text) << "» (" << text.size()
      << " characters): " << std::hexfloat << actual << " instead of " << expected;
}

struct ReadCase {
  const char* text;
  double value;
};

template <std::size_t N>
void ExpectReadings(const ReadCase (&cases)[N]) {
  for (const ReadCase& c : cases) ExpectReads(c.text, c.value);
}

// The same number with its exponent letter 'e' or 'E' replaced.
std::string WithLetter(std::string text, char letter) {
  for (char& c : text) {
    if (c == 'e' || c == 'E') c = letter;
  }
  return text;
}

// Every case as written, and with 'd' and 'D' for the exponent letter.
template <std::size_t N>
void ExpectReadingsWithEveryLetter(const ReadCase (&cases)[N]) {
  for (const ReadCase& c : cases) {
    for (char letter : {'e', 'E', 'd', 'D'}) ExpectReads(WithLetter(c.text, letter), c.value);
  }
}

TEST(ReadNumber, ReadsTheMantissaSyntax) {
  const ReadCase kCases[] = {
      {"2", 2},       {"2.5", 2.5},    {".5", 0.5},   {"5.", 5},     {"-.5", -0.5},  {"+3", 3},
      {"-3", -3},     {"+.25", 0.25},  {"00012", 12}, {"-0", -0.0},  {"0.000", 0},   {"-0.0", -0.0},
      {"1.5.2", 1.5}, {"12abc", 12},   {"1,5", 1},    {"3-4", 3},    {"2*(3+4)", 2}, {".", 0},
      {"-", 0},       {"+", 0},        {"", 0},       {"-.", 0},     {"+-5", 0},     {"--5", 0},
      {"- 5", 0},     {"x1", 0},       {"..5", 0},    {"0x1A", 0},   {"inf", 0},     {"-inf", 0},
      {"INF", 0},     {"infinity", 0}, {"nan", 0},    {"NAN(1)", 0}, {"1e5.5", 1e5},
  };
  ExpectReadings(kCases);
}

// The C locale's space characters, and nothing else, may stand in front.
TEST(ReadNumber, SkipsLeadingCSpace) {
  const ReadCase kCases[] = {
      {" 7", 7},
      {"\t7", 7},
      {"\n7", 7},
      {"\v7", 7},
      {"\f7", 7},
      {"\r7", 7},
      {" \v\f\t-2.5", -2.5},
      {"\v\f.5", 0.5},
      {"-\v5", 0},
      {"\x85"
       "7",
       0},
      {"\xa0"
       "7",
       0},
      {"\x1c"
       "7",
       0},
      {"\b7", 0},
  };
  ExpectReadings(kCases);
}

TEST(ReadNumber, ReadsAnExponentOnlyWithItsDigits) {
  const ReadCase kCases[] = {
      {"1e5", 1e5},
      {"1E5", 1e5},
      {"1d5", 1e5},
      {"1D5", 1e5},
      {"1e+5", 1e5},
      {"1d+5", 1e5},
      {"1e-5", 1e-5},
      {"1D-5", 1e-5},
      {"2.5e3", 2500},
      {".5d1", 5},
      {"5.D1", 50},
      {"-2.5d-1", -0.25},
      {"1e", 1},
      {"1e+", 1},
      {"1e-", 1},
      {"1d", 1},
      {"1D-", 1},
      {"1ex", 1},
      {"1e+x", 1},
      {"1e++5", 1},
      {"1e-+5", 1},
      {"2.d", 2},
      {"e5", 0},
      {".e5", 0},
      {"-e5", 0},
      {"1f5", 1},
      {"1x5", 1},
      {"1e05", 1e5},
      {"1e0000000000000000000000005", 1e5},
  };
  ExpectReadings(kCases);
}

TEST(ReadNumber, RoundsCorrectlyToNearestEven) {
  const ReadCase kCases[] = {
      {"0.1", 0.1},
      {"0.3", 0.3},
      {"3.14159265358979323846", 3.14159265358979323846},
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740995", 9007199254740996.0},
      {"9007199254740993.0000000000000000001", 9007199254740994.0},
      {"1.00000000000000011102230246251565404236316680908203125", 1.0},
      {"1.000000000000000111022302462515654042363166809082031251", 1.0000000000000002},
      {"2.2250738585072011e-308", 2.2250738585072009e-308},
      {"2.2250738585072012e-308", DBL_MIN},
      {"1.7976931348623157e308", DBL_MAX},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"123456789012345678901234567890e-10", 12345678901234567890.0},
  };
  ExpectReadingsWithEveryLetter(kCases);
}

TEST(ReadNumber, ReadsOutOfRangeAsInfinityOrZeroWithItsSign) {
  const ReadCase kCases[] = {
      {"1e309", kInfinity},
      {"-1e309", -kInfinity},
      {"1.7976931348623159e308", kInfinity},
      {"1.7976931348623158e308", DBL_MAX},
      {"1e99999999999999999999", kInfinity},
      {"-1e99999999999999999999", -kInfinity},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"1e-99999999999999999999", 0.0},
      {"-1e-99999999999999999999", -0.0},
      {"1e999999999999999999", kInfinity},
      {"1e9999999999999999999", kInfinity},
      {"1e-9999999999999999999", 0.0},
      {"1e18446744073709551617", kInfinity},
      {"1e-310", 1e-310},
      {"4e-324", kSmallestSubnormal},
      {"3e-324", kSmallestSubnormal},
      {"2e-324", 0.0},
      {"-3e-324", -kSmallestSubnormal},
      {"2.4703282292062328e-324", kSmallestSubnormal},
      {"-2.4703282292062327e-324", -0.0},
      {"0e99999999999999999999", 0.0},
      {"-0.0e-99999999999999999999", -0.0},
      {"0.00001e-320", 0.0},
      {"100000e-329", 0.0},
      {"500000e-329", kSmallestSubnormal},
      {"0.0000001e316", kInfinity},
      {"0.0000001e315", 1e308},
  };
  ExpectReadingsWithEveryLetter(kCases);
}

std::string Text(const std::string& mantissa, char letter, int exponent) {
  return "0." + mantissa + letter + std::to_string(exponent);
}

// A point halfway between two neighbouring doubles, odd * 2^power, and what
// the point itself, the least bit above and the least bit below it read as.
struct HalfwayCase {
  const char* name;
  std::uint64_t odd;
  int power;
  double tie;
  double above;
  double below;
};

// With many digits behind such a point, the reading must still see whether
// any of them is not zero, also where the number is cut short to be rewritten
// for a 'd' exponent; each case is tried with tails from none to 100000 digits.
TEST(ReadNumber, DecidesHalfwayPointsByEveryDigit) {
  const double kLargestOfBinadeBelow2ToMinus1021 = std::ldexp(9007199254740991.0, -1074);
  const HalfwayCase kCases[] = {
      {"0 and the smallest subnormal", 1, -1075, 0.0, kSmallestSubnormal, 0.0},
      {"1 and 2 times the smallest subnormal", 3, -1075, 2 * kSmallestSubnormal,
       2 * kSmallestSubnormal, kSmallestSubnormal},
      {"2 and 3 times the smallest subnormal", 5, -1075, 2 * kSmallestSubnormal,
       3 * kSmallestSubnormal, 2 * kSmallestSubnormal},
      {"the largest subnormal and DBL_MIN", 9007199254740991, -1075, DBL_MIN, DBL_MIN,
       std::nextafter(DBL_MIN, 0.0)},
      {"the longest halfway point, 768 digits", 18014398509481983, -1075, std::ldexp(1.0, -1021),
       std::ldexp(1.0, -1021), kLargestOfBinadeBelow2ToMinus1021},
      {"1 and its successor", 9007199254740993, -53, 1.0, std::nextafter(1.0, 2.0), 1.0},
      {"DBL_MAX and overflow", 18014398509481983, 970, kInfinity, kInfinity, DBL_MAX},
  };
  for (const HalfwayCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const ExactDecimal point = Exactly(c.odd, c.power);
    const std::string lower = LessOneUnit(point.digits);
    for (std::size_t tail : {0, 1, 20, 800, 100000}) {
      SCOPED_TRACE(testing::Message() << "tail of " << tail);
      for (char letter : {'e', 'd', 'D'}) {
        ExpectReads(Text(point.digits + std::string(tail, '0'), letter, point.exponent), c.tie);
        ExpectReads(Text(point.digits + std::string(tail, '0') + '1', letter, point.exponent),
                    c.above);
        ExpectReads(Text(lower + std::string(tail, '9'), letter, point.exponent), c.below);
        ExpectReads("-" + Text(point.digits + std::string(tail, '0') + '1', letter, point.exponent),
                    -c.above);
      }
    }
  }
}

// text with a run of whitespace characters between every two of its
// characters (every = 1), or after every every-th one: blanks, tabs and line
// ends in turn.
std::string WithWhitespace(const std::string& text, std::size_t every) {
  const char* const kRuns[] = {" ", "\t", "\r\n", "  \t ", "\n"};
  std::string spaced;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && i % every == 0) spaced += kRuns[i / every % 5];
    spaced += text[i];
  }
  return spaced;
}

// No double depends on more than 768 significant digits, one more, and whether
// any digit behind those is not zero: numbers at and around that length, on
// halfway points and next to them, with the point at the front and further in,
// read as the same numbers without their whitespace, bit for bit, in the
// reading and in the whole call.
TEST(ReadNumberSkippingWhitespace, ReadsWhatTheTextWithoutWhitespaceReads) {
  const struct {
    std::uint64_t odd;
    int power;
  } kHalfwayPoints[] = {
      {1, -1075},
      {9007199254740991, -1075},
      {18014398509481983, -1075},
      {9007199254740993, -53},
      {18014398509481983, 970},
  };
  std::vector<std::string> numbers;
  for (const auto& halfway : kHalfwayPoints) {
    const ExactDecimal point = Exactly(halfway.odd, halfway.power);
    for (const std::string& digits : {point.digits, LessOneUnit(point.digits),
                                      point.digits.substr(0, point.digits.size() - 1)}) {
      for (const char* tail : {"", "0", "1", "5", "9", "000000000000000000001"}) {
        const std::string mantissa = digits + tail;
        const int inFront = std::min<int>(300, static_cast<int>(mantissa.size()));
        numbers.push_back(Text(mantissa, 'e', point.exponent));
        numbers.push_back("-" + Text(mantissa, 'D', point.exponent));
        numbers.push_back("000" + mantissa.substr(0, inFront) + "." + mantissa.substr(inFront) +
                          "d" + std::to_string(point.exponent - inFront));
      }
    }
  }
  numbers.push_back(std::string(768, '1') + std::string(1000, '0') + "1");
  numbers.push_back("0." + std::string(1000, '0') + std::string(769, '7'));
  for (const std::string& number : numbers) {
    const double expected = ReadNumber(number.c_str());
    for (std::size_t every : {1, 2, 7, 500}) {
      const std::string spaced = WithWhitespace(number, every);
      SCOPED_TRACE(testing::Message()
                   << "«" << spaced.substr(0, 40) << "…», " << spaced.size() << " characters");
      EXPECT_EQ(Bits(ReadNumberSkippingWhitespace(spaced.c_str())), Bits(expected));
      EXPECT_EQ(Bits(TovrelExpr(spaced.c_str())), Bits(TovrelExpr(number.c_str())));
    }
  }
}

TEST(ReadNumber, ReadsAMillionDigits) {
  const std::string zeros(1000000, '0');
  const std::string nines(1000000, '9');
  for (char letter : {'e', 'd'}) {
    SCOPED_TRACE(letter);
    const std::string exponent(1, letter);
    ExpectReads("1" + zeros, kInfinity);
    ExpectReads("-1" + zeros, -kInfinity);
    ExpectReads("1" + zeros + exponent + "-1000000", 1.0);
    ExpectReads("1" + zeros + exponent + "-1000308", 1e-308);
    ExpectReads("1" + zeros + exponent + "-999692", 1e308);
    ExpectReads("0." + zeros + "1", 0.0);
    ExpectReads("-0." + zeros + "1", -0.0);
    ExpectReads("0." + zeros + "1" + exponent + "1000001", 1.0);
    ExpectReads("0." + zeros + "25" + exponent + "+1000001", 2.5);
    ExpectReads("9." + nines.substr(1), 10.0);
    ExpectReads("0." + nines + exponent + "1", 10.0);
    ExpectReads(zeros + "1.5" + exponent + "0", 1.5);
    ExpectReads(zeros + exponent + "5", 0.0);
    ExpectReads("1" + exponent + zeros + "5", 1e5);
    ExpectReads("1" + exponent + "-" + zeros + "5", 1e-5);
    ExpectReads("1" + exponent + nines, kInfinity);
    ExpectReads("1" + exponent + "-" + nines, 0.0);
    ExpectReads("0." + zeros + exponent + nines, 0.0);
  }
}

// Whatever the shortest text of a double, reading it gives the double back.
TEST(ReadNumber, ReadsBackTheShortestTextOfRandomDoubles) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 200000; ++i) {
    double value = 0;
    do {
      value = FromBits(random());
    } while (!std::isfinite(value));
    char text[64];
    const auto format = i % 2 == 0 ? std::chars_format::scientific : std::chars_format::general;
    *std::to_chars(text, text + sizeof text - 1, value, format).ptr = '\0';
    ExpectReads(text, value);
    ExpectReads(WithLetter(text, 'd'), value);
  }
}

// Short decimals with small exponents are read by exact arithmetic, the rest
// by the full conversion; near the border between the two, both must give
// what the C library's conversion gives in the "C" locale.
TEST(ReadNumber, AgreesWithStrtodAroundTheExactArithmetic) {
  std::mt19937_64 random(2026);
  std::uniform_int_distribution<int> digitCount(1, 21);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 300000; ++i) {
    std::string text = i % 3 == 0 ? "0." : "";
    const int count = digitCount(random);
    for (int k = 0; k < count; ++k) {
      text += static_cast<char>('0' + digit(random));
      if (k == count / 2 && i % 3 == 1) text += '.';
    }
    text += 'e' + std::to_string(exponent(random));
    ExpectReads(text, std::strtod(text.c_str(), nullptr));
    ExpectReads("-" + text, std::strtod(("-" + text).c_str(), nullptr));
  }
}

// The C library's reading of text, with 'd' or 'D' written as 'e'.
double Strtod(std::string text) {
  for (char& c : text) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  return std::strtod(text.c_str(), nullptr);
}

// Numbers at the borders of each way of reading: one exact operation (at most
// 2^53 and 10^22), the product with a cut-off power of five (19 digits, powers
// 10^-342 to 10^308), both ends of a longer significand, and the exact
// conversion where those cannot tell (points halfway between two doubles, and
// values within far less than a unit of one).
TEST(ReadNumber, AgreesWithStrtodAtTheBordersOfEachPath) {
  const char* const kCases[] = {
      // one exact operation, and just beyond it
      "9007199254740992",
      "9007199254740993",
      "9007199254740994",
      "9007199254740995",
      "9007199254740992e22",
      "9007199254740992e23",
      "9007199254740993e-22",
      "9007199254740992e-23",
      "1e22",
      "1e23",
      "1e-22",
      "1e-23",
      "123456789e22",
      "4.35e-21",
      "0.000000000000000000001e44",
      // 19 and 20 digits
      "9999999999999999999",
      "99999999999999999999",
      "10000000000000000000",
      "18446744073709551615",
      "18446744073709551616",
      "1844674407370955161.5",
      "12345678901234567890123",
      "1.2345678901234567890e-300",
      "9223372036854775808",
      "9223372036854776832",
      "9223372036854776833",
      "9223372036854777856",
      "9223372036854778880",
      // more digits that are only zeros
      "1000000000000000000000000",
      "1.000000000000000000000000000000e5",
      "10000000000000000000e-19",
      "9007199254740993000000000000e-12",
      "0.0000000000000000000000000000001e31",
      // points halfway between two doubles, in few digits and in many
      "4503599627370496.5",
      "4503599627370497.5",
      "45035996273704965e-1",
      "9007199254740991.5",
      "1.9999999999999999",
      "1.99999999999999988897769753748434595763683319091796875",
      "1.99999999999999988897769753748434595763683319091796876",
      "2.00000000000000011102230246251565404236316680908203125",
      "7.3177701707893310e15",
      "1.00000000000000011102230246251565404236316680908203124",
      // the ends of the table of powers
      "1e-342",
      "1e-343",
      "9.9e-343",
      "18446744073709551615e-343",
      "18446744073709551615e-362",
      "1e308",
      "1e309",
      "0.1e309",
      "9.999999999999999999e308",
      "18446744073709551615e289",
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "1.7976931348623159e308",
      "1.797693134862315807937289714053034150799e308",
      "1.797693134862315807937289714053034150798e308",
      // subnormals and the smallest normal
      "4.9406564584124654e-324",
      "2.4703282292062327e-324",
      "2.4703282292062328e-324",
      "7.4109846876186981e-324",
      "2.2250738585072009e-308",
      "2.2250738585072011e-308",
      "2.2250738585072014e-308",
      "2.225073858507201136057409796709131975934819546351645648e-308",
      "2.225073858507201136057409796709131975934819546351645647e-308",
      "1e-320",
      "123456789e-330",
      // values that are doubles themselves, reached through a cut-off power
      "2.1036170150370825e+14",
      "3.7698513574650195e+15",
      "0.000030517578125",
      "1.52587890625e-05",
  };
  for (const char* text : kCases) {
    for (char letter : {'e', 'd', 'D'}) {
      const std::string written = WithLetter(text, letter);
      ExpectReads(written, Strtod(written));
      ExpectReads("-" + written, Strtod("-" + written));
    }
  }
}

// Every power of ten in the range of doubles and a little beyond, with
// significands at the borders of the integer paths.
TEST(ReadNumber, AgreesWithStrtodForEveryPowerOfTen) {
  const char* const kSignificands[] = {
      "1",
      "3",
      "7",
      "9007199254740993",
      "9999999999999999999",
      "18446744073709551615",
      "18446744073709551616",
      "4.9406564584124654",
      "2.2250738585072011",
      "1.7976931348623157",
      "123456789012345678901234567890",
      "45035996273704965",
      "1.5",
  };
  for (int exponent = -360; exponent <= 330; ++exponent) {
    for (const char* significand : kSignificands) {
      const std::string text = std::string(significand) + "e" + std::to_string(exponent);
      ExpectReads(text, Strtod(text));
    }
  }
}

// Significands of 1 to 40 digits, the point anywhere, exponents over the whole
// range of doubles and beyond it.
TEST(ReadNumber, AgreesWithStrtodOverTheWholeRange) {
  std::mt19937_64 random(308);
  std::uniform_int_distribution<int> digitCount(1, 40);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-360, 330);
  for (int i = 0; i < 200000; ++i) {
    const int count = digitCount(random);
    const int point = std::uniform_int_distribution<int>(0, count)(random);
    std::string text;
    for (int k = 0; k < count; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    text += (i % 4 == 0 ? 'd' : 'e') + std::to_string(exponent(random));
    ExpectReads(text, Strtod(text));
  }
}

// What the conversion below ReadNumber is relied on to do: report a result
// out of range in either direction without touching the value, give
// subnormals as they are, and take in any number of digits.
TEST(FromChars, BehavesAsReadNumberRelies) {
  const auto read = [](const std::string& text, double& value) {
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text.substr(0, 40);
    return result.ec;
  };
  double value = 42;
  EXPECT_EQ(read("1e-400", value), std::errc::result_out_of_range);
  EXPECT_EQ(read("1e400", value), std::errc::result_out_of_range);
  EXPECT_EQ(read("1" + std::string(400, '0'), value), std::errc::result_out_of_range);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(read("4e-324", value), std::errc());
  EXPECT_EQ(value, kSmallestSubnormal);
  EXPECT_EQ(read("1e-310", value), std::errc());
  EXPECT_EQ(value, 1e-310);
  EXPECT_EQ(read("0e999999999999999999999999", value), std::errc());
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(read("9." + std::string(1000000, '9'), value), std::errc());
  EXPECT_EQ(value, 10.0);
}

}  // namespace
}  // namespace mirvane
