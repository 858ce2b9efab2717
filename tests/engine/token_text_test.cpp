// SPDX-License-Identifier: MIT
// Token texts and the joining of token lists.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "single_tokens.h"
#include "token_text.h"

namespace mirvane {
namespace {

// Pins down how tokens become text. FormatToken is checked token by token against fixed strings
// that end in one blank, with numbers in square brackets, and then against a length bound.
// JoinTokens is checked on whole lists, where that blank separates neighbours and the last one is
// dropped. Between the two, the raw bytes of operator tokens are examined, both for a token made
// alone and for one appended to a list.
struct TokenTextCase {
  Token token;
  const char* text;
};

const double kInfinity = std::numeric_limits<double>::infinity();

// Numbers show six significant digits and an exponent of at least three digits. 999999.5 rounds up
// to seven digits and so turns into 1e+006, while 1024.125, an exact tie, goes up to 1024.13.
// Negative zero loses its sign.
const TokenTextCase kTokenTextCases[] = {
    {MakeOperatorToken('*'), "* "},
    {MakeOperatorToken('('), "( "},
    {MakeNumberToken(2.5), "[2.5] "},
    {MakeNumberToken(-3), "[-3] "},
    {MakeNumberToken(-0.0), "[0] "},
    {MakeNumberToken(0.0001), "[0.0001] "},
    {MakeNumberToken(0.00001), "[1e-005] "},
    {MakeNumberToken(999999), "[999999] "},
    {MakeNumberToken(1000000), "[1e+006] "},
    {MakeNumberToken(999999.5), "[1e+006] "},
    {MakeNumberToken(1024.125), "[1024.13] "},
    {MakeNumberToken(kInfinity), "[1.#INF] "},
    {MakeNumberToken(-kInfinity), "[-1.#INF] "},
};

TEST(FormatTokenTest, GivesTheTextOfOneToken) {
  for (const TokenTextCase& c : kTokenTextCases) {
    EXPECT_EQ(FormatToken(c.token), c.text);
  }
}

TEST(FormatTokenTest, ReadsAnyNonZeroMarkAsAnOperator) {
  Token token = MakeOperatorToken('+');
  token.isOperator = -7;
  EXPECT_EQ(FormatToken(token), "+ ");
}

// The one pass copies that much of a number's token text, whatever its length:
// no number may have a longer one. The longest are those of the exponent form
// with a sign, six digits and a three-digit exponent.
TEST(FormatTokenTest, NoNumberHasALongerTextThanTheLongest) {
  const double extremes[] = {-1.23456789e-308,
                             -2.2250738585072014e-308,
                             -4.9406564584124654e-324,
                             -1.7976931348623157e308,
                             -0.000123456789,
                             -123456.7,
                             -kInfinity};
  std::size_t longest = 0;
  for (double value : extremes)
    longest = std::max(longest, FormatToken(MakeNumberToken(value)).size());
  // One bracket, the sign, 7 characters of 1.23457, 5 of e-308, the closing bracket and the blank
  // make 16. Equality keeps the constant from being larger than needed.
  EXPECT_EQ(longest, kLongestTokenText) << "«[-1.23457e-308] » reaches it";
  std::mt19937_64 random(16);
  for (int i = 0; i < 1000000; ++i) {
    double value;
    // Random bit patterns, unlike random values from a range, reach all magnitudes, subnormal
    // numbers included.
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (std::isnan(value)) continue;
    ASSERT_LE(FormatToken(MakeNumberToken(value)).size(), kLongestTokenText) << value;
  }
}

void ExpectOperatorBytes(const Token& token, char op) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&token);
  EXPECT_EQ(bytes[offsetof(Token, op)], static_cast<unsigned char>(op));
  // Runs to sizeof, so padding behind the last member must be zero too.
  for (std::size_t i = offsetof(Token, op) + 1; i < sizeof token; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(TokenTest, StartsWithEveryByteZero) {
  ExpectOperatorBytes(MakeOperatorToken('/'), '/');
  TokenList list;
  AppendNumberToken(list, -2.5);
  AppendOperatorToken(list, '/');
  ExpectOperatorBytes(list.back(), '/');
}

struct JoinCase {
  const char* target;
  TokenList list;
  const char* joined;
};

// Exactly one trailing blank goes, even if it came with the target: "x  " keeps one of its two.
// Nothing is put between target and list, hence "x[1]".
TEST(JoinTokensTest, SeparatesByOneBlankAndKeepsWhatStoodBefore) {
  const JoinCase cases[] = {
      {"", {}, ""},
      {"x", {}, "x"},
      {"x ", {}, "x"},
      {"x  ", {}, "x "},
      {"", {MakeNumberToken(5)}, "[5]"},
      {"", {MakeOperatorToken('+')}, "+"},
      {"x", {MakeNumberToken(1)}, "x[1]"},
      {"",
       {MakeNumberToken(2), MakeNumberToken(3), MakeNumberToken(4), MakeOperatorToken('+'),
        MakeOperatorToken('*')},
       "[2] [3] [4] + *"},
  };
  for (const JoinCase& c : cases) {
    KeptText target;
    KeptTextWriter writer(target);
    writer.Append(c.target, std::strlen(c.target));
    writer.Close();
    JoinTokens(c.list, target);
    EXPECT_STREQ(target.Empty() ? "" : target.Data(), c.joined) << "target '" << c.target << "'";
  }
}

}  // namespace
}  // namespace mirvane
