// SPDX-License-Identifier: MIT
// Every one of the 256 byte values, alone, between two digits and all together,
// bytes from 0x80 up included (a char is signed here, so these are the negative
// ones that a careless table look-up reads before its start).
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "hostile_run.h"
#include "same_double.h"

namespace mirvane {
namespace {

bool IsWhitespace(char c) { return std::strchr(" \t\r\n", c) != nullptr && c != '\0'; }
bool IsOperator(char c) { return std::strchr("+-*/{}[]()", c) != nullptr && c != '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string TextOf(int byte) { return byte == 0 ? "" : std::string(1, static_cast<char>(byte)); }

// A digit is its number; a '-' alone is the sign of a number without digits,
// 0; any other plain character starts a number without digits too. '/' alone
// finds no operands and divides 0 by 0.
TEST(ByteValuesTest, EachByteAloneIsANumberAnOperatorOrNothing) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const Outcome outcome = RunWeighed(TextOf(byte));
    std::string infix;
    std::string postfix;
    double value = 0.0;
    if (byte == 0 || IsWhitespace(c)) {
    } else if (IsDigit(c)) {
      infix = postfix = "[" + TextOf(byte) + "]";
      value = c - '0';
    } else if (c == '-' || !IsOperator(c)) {
      infix = postfix = "[0]";
    } else {
      infix = TextOf(byte);
      if (std::strchr("+*/(", c) != nullptr) postfix = infix;
      if (c == '/') value = std::nan("");
    }
    EXPECT_EQ(outcome.infixText, infix) << "byte " << byte;
    EXPECT_EQ(outcome.postfixText, postfix) << "byte " << byte;
    EXPECT_TRUE(SameDouble(outcome.value, value) ||
                (std::isnan(value) && std::isnan(outcome.value)))
        << "byte " << byte << ": " << outcome.value;
    EXPECT_TRUE(SameDouble(outcome.flatValue, outcome.value)) << "byte " << byte;
  }
}

struct BetweenDigits {
  std::string infixText;
  double value;
};

// What «1», the byte and «2» give.
BetweenDigits ExpectedBetweenDigits(char c) {
  if (IsWhitespace(c)) return {"[12]", 12};
  if (IsDigit(c)) return {"[1" + std::string(1, c) + "2]", 102.0 + (c - '0') * 10};
  switch (c) {
    case '+':
      return {"[1] + [2]", 3};
    case '-':
      return {"[1] - [2]", -1};
    case '*':
      return {"[1] * [2]", 2};
    case '/':
      return {"[1] / [2]", 0.5};
    case '(':
      return {"[1] ( [2]", 0};
    case '.':
      return {"[1.2]", 1.2};
    case 'e':
    case 'E':
    case 'd':
    case 'D':
      return {"[100]", 100};
    default:
      break;
  }
  if (IsOperator(c)) return {"[1] " + std::string(1, c) + " [2]", 2};
  return {"[1]", 1};
}

TEST(ByteValuesTest, EachByteBetweenTwoDigitsPlaysItsPart) {
  for (int byte = 1; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const Outcome outcome = RunWeighed("1" + TextOf(byte) + "2");
    const BetweenDigits expected = ExpectedBetweenDigits(c);
    EXPECT_EQ(outcome.infixText, expected.infixText) << "byte " << byte;
    EXPECT_EQ(outcome.value, expected.value) << "byte " << byte;
    EXPECT_EQ(outcome.flatValue, expected.value) << "byte " << byte;
  }
}

// All bytes from 1 to 255 in a row. Worked by hand: the runs of plain
// characters each make one number 0, except «0123456789» up to ':', which
// makes 123456789; the brackets and braces drop out of the postfix list; the
// lone '/' meets two zeros.
TEST(ByteValuesTest, AllBytesAscendingGiveTheWorkedResult) {
  std::string text;
  for (int byte = 1; byte < 256; ++byte) text += static_cast<char>(byte);
  const Outcome outcome = RunWeighed(text);
  EXPECT_EQ(outcome.infixText, "[0] ( ) * + [0] - [0] / [1.23457e+008] [ [0] ] [0] { [0] } [0]");
  EXPECT_EQ(outcome.postfixText, "[0] * [0] + [0] [1.23457e+008] [0] [0] [0] [0] / -");
  EXPECT_TRUE(std::isnan(outcome.value)) << outcome.value;
  EXPECT_TRUE(std::isnan(outcome.flatValue));
}

// All bytes from 255 down to 1. Here ')' meets no '(' and is dropped, the
// '(' after it stays unmatched and gives 0 as the last value.
TEST(ByteValuesTest, AllBytesDescendingGiveTheWorkedResult) {
  std::string text;
  for (int byte = 255; byte > 0; --byte) text += static_cast<char>(byte);
  const Outcome outcome = RunWeighed(text);
  EXPECT_EQ(outcome.infixText, "[0] } [0] { [0] ] [0] [ [0] / [0] - [0] + * ) ( [0]");
  EXPECT_EQ(outcome.postfixText, "[0] [0] [0] [0] [0] [0] / [0] - * + [0] (");
  EXPECT_TRUE(SameDouble(outcome.value, 0.0)) << outcome.value;
  EXPECT_TRUE(SameDouble(outcome.flatValue, 0.0));
}

}  // namespace
}  // namespace mirvane
