// SPDX-License-Identifier: MIT
// Where ReadNumber stops: at the first character that does not fit the number
// where it stands, an exponent letter and its sign without digits behind them
// counting as looked at.
#include "read_number.h"

#include <string>

#include <gtest/gtest.h>

#include "same_double.h"

namespace mirvane {
namespace {

struct StopCase {
  const char* text;
  int stop;
};

const StopCase kStopCases[] = {
    {"", 0},        {"12", 2},     {"12+3", 2},  {"12 ", 2},   {"-3)", 2},    {"- 3", 1},
    {"-", 1},       {"+", 1},      {"abc", 0},   {".", 1},     {". 5", 1},    {".5x", 2},
    {"1.5.2", 3},   {"5.", 2},     {"1e5", 3},   {"1e", 2},    {"1e ", 2},    {"1e+", 3},
    {"1e+ 5", 3},   {"1e+x", 3},   {"1E-7*", 4}, {"1d2", 3},   {"1D+2/", 4},  {"1ee", 2},
    {"\v\f 3+", 4}, {" \t-2 ", 4}, {"0x1A", 1},  {"1e5e6", 3}, {"007", 3},    {"1e--2", 3},
    {"\v-3*", 3},   {"\f+.5", 4},  {"\v-", 2},   {"-1e-2", 5}, {"1e-2-3", 4}, {"+3", 2},
};

class NumberReadingStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(NumberReadingStopTest, StopsAtTheFirstCharacterThatDoesNotFit) {
  const char* stop = nullptr;
  const double value = ReadNumber(GetParam().text, &stop);
  EXPECT_EQ(stop - GetParam().text, GetParam().stop);
  EXPECT_EQ(value, ReadNumber(GetParam().text)) << "the same value either way";
}

// Every character before the stop was taken by the reading, so any sign there
// behind the first character is one that it took.
TEST_P(NumberReadingStopTest, TellsWhetherItTookASignBehindTheFirstCharacter) {
  const char* text = GetParam().text;
  const NumberReading reading = ReadNumberWithStop(text);
  const char* stop = nullptr;
  EXPECT_TRUE(SameDouble(reading.value, ReadNumber(text, &stop)));
  EXPECT_EQ(reading.stop, stop);
  const std::string behindFirst(stop == text ? stop : text + 1, stop);
  EXPECT_EQ(reading.signs.behindFirst, behindFirst.find_first_of("+-") != std::string::npos);
}

// The reading of the same text with next standing at the stop, and a digit
// behind it, tells whether next goes on the number.
TEST_P(NumberReadingStopTest, SaysWhichOperatorCharacterAtTheStopGoesOnTheNumber) {
  const NumberReading reading = ReadNumberWithStop(GetParam().text);
  const char* stop = reading.stop;
  const std::string prefix(GetParam().text, stop);
  for (const char next : std::string("+-*/{}[]()") + '\0') {
    const std::string changed = prefix + next + "5";
    const char* changedStop = nullptr;
    ReadNumber(changed.c_str(), &changedStop);
    const bool goesOn = changedStop > changed.c_str() + prefix.size();
    EXPECT_EQ(WouldTakeAtStop(reading, next), goesOn)
        << "next '" << next << "' at " << prefix.size();
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberReadingStopTest, testing::ValuesIn(kStopCases));

// Where the number ends in the text, whitespace inside it passed: at the first
// character behind it that is not whitespace. An exponent letter, and its
// sign, without digits is no part of it.
TEST(NumberEndTest, EndsWhereTheNumberWithoutItsWhitespaceEnds) {
  const struct {
    const char* text;
    int end;
  } cases[] = {{"1e+x", 1},    {"1e", 1},     {"1ex", 1}, {"1e x", 1},   {"1e5", 3},
               {"-.5e-3x", 6}, {"-x", 0},     {".", 0},   {"x", 0},      {"\v3", 2},
               {"1.", 2},      {"1.5.2", 3},  {"1D-", 1}, {"1 2", 3},    {"1 2 +", 4},
               {"1 x", 2},     {"1 e 5*", 5}, {"- 3", 3}, {"1e- 2x", 5}, {"1 000 000", 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(NumberEndSkippingWhitespace(c.text) - c.text, c.end) << c.text;
  }
}

}  // namespace
}  // namespace mirvane
