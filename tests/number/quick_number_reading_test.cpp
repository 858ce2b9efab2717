// SPDX-License-Identifier: MIT
// The quick reading of numbers against the full one: wherever it reads a
// number, the same value bit for bit, the same stop and the same signs; and it
// reads the numbers that texts hold most, leaving the rest to the full one.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

#include "number_reading.h"
#include "random_text.h"
#include "same_double.h"

namespace mirvane {
namespace {

// What the full reading gives where the quick one reads, or nothing to
// compare where it gives the number up.
testing::AssertionResult ReadsAsInFull(const std::string& text) {
  const QuickNumberReading quick = ReadNumberQuickly(text.c_str());
  if (quick.stop == nullptr) return testing::AssertionSuccess();
  const NumberReading full = ReadNumberInFull(text.c_str());
  if (!SameDouble(quick.value, full.value) || quick.stop != full.stop ||
      quick.signTaken != full.signs.taken || full.signs.behindFirst ||
      full.signs.stoppedWhereOneGoes) {
    return testing::AssertionFailure()
           << "«" << text << "»: quick " << quick.value << " to " << quick.stop - text.c_str()
           << ", full " << full.value << " to " << full.stop - text.c_str();
  }
  return testing::AssertionSuccess();
}

bool ReadsQuickly(const char* text) { return ReadNumberQuickly(text).stop != nullptr; }

TEST(QuickNumberReading, ReadsTheFrequentNumbersAsTheFullReadingDoes) {
  const char* const kRead[] = {
      "0",
      "7",
      "12+3",
      "-3)",
      "+3",
      ".5x",
      "5.",
      "1.5.2",
      "007",
      "1e5",
      "1E15*",
      "1d2",
      "1D22",
      "-0",
      "-0.0",
      "1.5e3/4",
      "6.02E23",
      "1.5e22",
      "3.14159",
      "0.1",
      "1e5e6",
      "12abc",
      "1.e2",
      "-.25",
      "1x",
      "1.5.",
      "99e07",
      "123456789",
      "9007199254740992",
      "0.000000000000000001",
  };
  for (const char* text : kRead) {
    EXPECT_TRUE(ReadsQuickly(text)) << text;
    EXPECT_TRUE(ReadsAsInFull(text));
  }
}

// C space before a number, an exponent's sign, an exponent letter without
// digits, more digits than a register holds, a value that one operation
// cannot give and no digit at all are the full reading's.
TEST(QuickNumberReading, LeavesTheRestToTheFullReading) {
  const char* const kGivenUp[] = {
      "",
      " 3",
      "\v3",
      "1e+2",
      "1e-2",
      "1e",
      "1ex",
      "1e+",
      "1E 5",
      "abc",
      "-",
      "+",
      ".",
      "-.",
      "- 3",
      "--3",
      "1e123",
      "1e23",
      "0e99",
      "1e022",
      "9007199254740993",
      "1234567890123456789",
      "12345678901234567890",
      "0.0000000000000000000001",
  };
  for (const char* text : kGivenUp) EXPECT_FALSE(ReadsQuickly(text)) << text;
}

// Digits, points, exponent letters and signs at random, and near the bounds
// of what it reads: 15 to 20 digits, exponents around 22.
TEST(QuickNumberReading, ReadsRandomTextsAsTheFullReadingDoes) {
  std::mt19937 random(20240611);
  std::size_t read = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::string text = RandomText(random, "0123456789012345678901234.eEdD+- x", 24);
    EXPECT_TRUE(ReadsAsInFull(text));
    read += ReadsQuickly(text.c_str()) ? 1 : 0;
  }
  EXPECT_GT(read, std::size_t{10000}) << "the random texts must reach the quick reading";
  std::uniform_int_distribution<int> digitCount(15, 20);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(0, 45);
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    for (int count = digitCount(random); count > 0; --count)
      text += static_cast<char>('0' + digit(random));
    if (i % 2 == 0) text.insert(text.size() / 2, ".");
    text += "e" + std::to_string(exponent(random));
    EXPECT_TRUE(ReadsAsInFull(text));
  }
}

}  // namespace
}  // namespace mirvane
