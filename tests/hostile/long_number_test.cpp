// SPDX-License-Identifier: MIT
// Numbers of a million digits, and exponents of a million digits: read as the C
// library's strtod reads them (with 'd' as 'e'), written with six digits, in
// bounded memory.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "hostile_run.h"
#include "same_double.h"

namespace mirvane {
namespace {

constexpr std::size_t kDigits = 1000000;

struct LongNumber {
  const char* name;
  std::string text;
  // The number as both texts show it, without the brackets around it.
  std::string numberText;
};

std::vector<LongNumber> LongNumbers() {
  const std::string ones = Repeated("1", kDigits);
  // 2^53 + 1 lies halfway between two doubles: digits far behind it decide.
  const std::string halfway = "9007199254740993.";
  // The exponents follow from where the first nonzero digit stands: 300 ones before the point give
  // 1.11111e+299, and 300 zeros behind it give 1.11111e-301, still above the smallest normal
  // double. In the d case the final 1 is worth 10^-1000001, so d1000002 brings it to 10.
  return {
      {"too large", ones, "1.#INF"},
      {"too small", "0." + Repeated("0", kDigits) + "1", "0"},
      {"point after 300 digits", ones.substr(0, 300) + "." + ones.substr(300), "1.11111e+299"},
      {"small but normal", "0." + Repeated("0", 300) + ones, "1.11111e-301"},
      {"d exponent", "0." + Repeated("0", kDigits) + "1d1000002", "10"},
      {"halfway, a one far behind", halfway + Repeated("0", kDigits) + "1", "9.0072e+015"},
      {"halfway, only zeros behind", halfway + Repeated("0", kDigits), "9.0072e+015"},
      {"halfway, a one far behind, d exponent", halfway + Repeated("0", kDigits) + "1d0",
       "9.0072e+015"},
      {"exponent of a million nines", "1e" + Repeated("9", kDigits), "1.#INF"},
      {"exponent of a million zeros and a five", "1d" + Repeated("0", kDigits) + "5", "100000"},
  };
}

// Takes its own copy to edit: strtod knows no 'd' exponent and would stop reading there.
double ValueByStrtod(std::string text) {
  for (char& c : text) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  return std::strtod(text.c_str(), nullptr);
}

TEST(LongNumberTest, IsReadAsStrtodReadsItAndWrittenWithSixDigits) {
  for (const LongNumber& number : LongNumbers()) {
    const Outcome outcome = RunWeighed(number.text);
    const double expected = ValueByStrtod(number.text);
    EXPECT_TRUE(SameDouble(outcome.value, expected))
        << number.name << ": " << outcome.value << " instead of " << expected;
    EXPECT_TRUE(SameDouble(outcome.flatValue, expected)) << number.name;
    // One number is a single token with no operator to move, so infix and postfix are alike.
    EXPECT_EQ(outcome.infixText, "[" + number.numberText + "]") << number.name;
    EXPECT_EQ(outcome.postfixText, "[" + number.numberText + "]") << number.name;
    EXPECT_LE(outcome.heldBytes, MemoryBoundFor(number.text.size())) << number.name;
  }
}

// The six-digit texts are the same for both neighbours, so only the value shows which way a tie
// went. Here it is held to literals, independent of strtod.
TEST(LongNumberTest, HalfwayCasesRoundAsTheDigitsFarBehindSay) {
  const std::string halfway = "9007199254740993." + Repeated("0", kDigits);
  EXPECT_EQ(RunWeighed(halfway + "1").value, 9007199254740994.0);
  // Doubles from 2^53 up lie 2 apart, so ...993 is an exact tie and goes to the even significand,
  // ...992; a single 1 a million places on lifts it to ...994.
  EXPECT_EQ(RunWeighed(halfway).value, 9007199254740992.0);
  EXPECT_EQ(RunWeighed(halfway + "1d0").value, 9007199254740994.0);
}

}  // namespace
}  // namespace mirvane
