// SPDX-License-Identifier: MIT
// The check of a text against plain arithmetic, through its exports: which
// findings a text has (kind, offset, length), that the first stands where the
// text stops being the beginning of any plain text, and that none is found
// exactly when the text is plain.
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mirvane.h"
#include "plain_arithmetic.h"
#include "random_text.h"

namespace mirvane {
namespace {

// Compares what MirvaneCheckExpression reports with findings written out by hand and with the
// verdict of RecognizePlain on the same text. FindingsOf turns the reported MirvaneFinding entries
// into Finding values, which can be compared and printed, and the parameterized test runs it over
// kCheckCases. The other tests call the exports directly, for null, for a buffer that is too short
// or too long, for descriptions and for random texts, which are too many to list findings for.
struct Finding {
  int kind;
  std::size_t offset;
  std::size_t length;

  bool operator==(const Finding& other) const {
    return kind == other.kind && offset == other.offset && length == other.length;
  }
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const Finding& f, std::ostream* out) {
  *out << "{" << MirvaneFindingDescription(f.kind) << ", " << f.offset << ", " << f.length << "}";
}

// Asks twice: the first call, with no buffer, only counts, and the second fills a vector of
// exactly that size. Both calls must return the same count. The check is an EXPECT because an
// ASSERT cannot stand in a function that returns a value.
std::vector<Finding> FindingsOf(const char* text) {
  const std::size_t count = MirvaneCheckExpression(text, nullptr, 0);
  std::vector<MirvaneFinding> found(count);
  EXPECT_EQ(MirvaneCheckExpression(text, found.data(), count), count);
  std::vector<Finding> findings;
  for (const MirvaneFinding& f : found) findings.push_back({f.kind, f.offset, f.length});
  return findings;
}

// The text is a C string and ends at its first NUL, so no row can show
// MIRVANE_FINDING_NUL_CHARACTER.
struct CheckCase {
  const char* text;
  std::vector<Finding> findings;
};

// The quotation marks make blanks at either end of the text visible in a failure message.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << "«" << c.text << "»"; }

// Offsets count characters from 0, and the findings of a row must come in the order given, even
// where two share an offset, as in "(2)x". A length of 0 marks a place where something is absent
// rather than characters that are wrong. In "12abc+1" the number takes offsets 0 and 1, the
// dropped "abc" begins at 2 with length 3, and the "+" at 5 is read as usual. In "2*-" the number
// is missed at offset 3, the end of the text.
const CheckCase kCheckCases[] = {
    // The evaluator's value in the comment.
    {"", {{MIRVANE_FINDING_EMPTY_TEXT, 0, 0}}},                    // 0
    {" \t\r\n", {{MIRVANE_FINDING_EMPTY_TEXT, 4, 0}}},             // 0
    {"x+1", {{MIRVANE_FINDING_NOT_A_NUMBER, 0, 1}}},               // 1
    {"2*abc", {{MIRVANE_FINDING_NOT_A_NUMBER, 2, 3}}},             // 0
    {".", {{MIRVANE_FINDING_NOT_A_NUMBER, 1, 0}}},                 // 0
    {"2*-", {{MIRVANE_FINDING_NOT_A_NUMBER, 3, 0}}},               // 0
    {"- x ", {{MIRVANE_FINDING_NOT_A_NUMBER, 2, 1}}},              // 0
    {"2^3", {{MIRVANE_FINDING_DROPPED_AFTER_NUMBER, 1, 2}}},       // 2
    {"12abc+1", {{MIRVANE_FINDING_DROPPED_AFTER_NUMBER, 2, 3}}},   // 13
    {"1.5.2", {{MIRVANE_FINDING_DROPPED_AFTER_NUMBER, 3, 2}}},     // 1.5
    {"0x1A", {{MIRVANE_FINDING_DROPPED_AFTER_NUMBER, 1, 3}}},      // 0
    {"1 x", {{MIRVANE_FINDING_DROPPED_AFTER_NUMBER, 2, 1}}},       // 1
    {"1e", {{MIRVANE_FINDING_EXPONENT_WITHOUT_DIGITS, 2, 0}}},     // 1
    {"1ex", {{MIRVANE_FINDING_EXPONENT_WITHOUT_DIGITS, 2, 1}}},    // 1
    {"1e--2", {{MIRVANE_FINDING_EXPONENT_WITHOUT_DIGITS, 2, 0}}},  // 3
    {"1e+x",
     {{MIRVANE_FINDING_EXPONENT_WITHOUT_DIGITS, 2, 0}, {MIRVANE_FINDING_NOT_A_NUMBER, 3, 1}}},  // 1
    {"1e-2", {{MIRVANE_FINDING_EXPONENT_SIGN, 2, 1}}},                                // -1.99
    {"1E+5", {{MIRVANE_FINDING_EXPONENT_SIGN, 2, 1}}},                                // 100005
    {"1d- 3", {{MIRVANE_FINDING_EXPONENT_SIGN, 2, 1}}},                               // 0.001-3
    {"1e +2", {{MIRVANE_FINDING_EXPONENT_SIGN, 2, 2}}},                               // 102
    {"1 2", {{MIRVANE_FINDING_WHITESPACE_IN_NUMBER, 2, 1}}},                          // 12
    {"1 000 000", {{MIRVANE_FINDING_WHITESPACE_IN_NUMBER, 2, 7}}},                    // 1000000
    {"1e 5", {{MIRVANE_FINDING_WHITESPACE_IN_NUMBER, 2, 2}}},                         // 100000
    {". 5", {{MIRVANE_FINDING_WHITESPACE_IN_NUMBER, 1, 2}}},                          // 0.5
    {"- 1 2", {{MIRVANE_FINDING_WHITESPACE_IN_NUMBER, 4, 1}}},                        // -12
    {"\v3", {{MIRVANE_FINDING_SPACE_BEFORE_NUMBER, 0, 1}}},                           // 3
    {"\f\v-3", {{MIRVANE_FINDING_SPACE_BEFORE_NUMBER, 0, 2}}},                        // -6
    {"[1+2]*3", {{MIRVANE_FINDING_BRACKET, 0, 1}, {MIRVANE_FINDING_BRACKET, 4, 1}}},  // 7
    {"{2}", {{MIRVANE_FINDING_BRACKET, 0, 1}, {MIRVANE_FINDING_BRACKET, 2, 1}}},      // 2
    {"[2]-3",
     {{MIRVANE_FINDING_BRACKET, 0, 1},
      {MIRVANE_FINDING_BRACKET, 2, 1},
      {MIRVANE_FINDING_VALUES_LEFT_OVER, 3, 2}}},           // -3
    {"1+2)", {{MIRVANE_FINDING_UNMATCHED_CLOSE, 3, 1}}},    // 3
    {"(1))*2", {{MIRVANE_FINDING_UNMATCHED_CLOSE, 3, 1}}},  // 2
    {"(1+2", {{MIRVANE_FINDING_UNCLOSED_OPEN, 4, 0}}},      // 0
    {"((1) ", {{MIRVANE_FINDING_UNCLOSED_OPEN, 5, 0}}},     // 0
    {"2+", {{MIRVANE_FINDING_MISSING_OPERAND, 2, 0}}},      // 2
    {"2- ", {{MIRVANE_FINDING_MISSING_OPERAND, 3, 0}}},     // -2
    {"+3", {{MIRVANE_FINDING_MISSING_OPERAND, 0, 1}}},      // 3
    {"1*+2", {{MIRVANE_FINDING_MISSING_OPERAND, 2, 1}}},    // 2
    {"()", {{MIRVANE_FINDING_MISSING_OPERAND, 1, 1}}},      // 0
    {"(", {{MIRVANE_FINDING_MISSING_OPERAND, 1, 0}, {MIRVANE_FINDING_UNCLOSED_OPEN, 1, 0}}},
    {"2+)-3", {{MIRVANE_FINDING_UNMATCHED_CLOSE, 2, 1}, {MIRVANE_FINDING_MISSING_OPERAND, 3, 1}}},
    {"-(2)", {{MIRVANE_FINDING_MINUS_NOT_A_SIGN, 1, 1}}},    // -2
    {"2*-(3)", {{MIRVANE_FINDING_MINUS_NOT_A_SIGN, 3, 1}}},  // -3
    {"- -3", {{MIRVANE_FINDING_MINUS_NOT_A_SIGN, 2, 1}}},    // 3
    {"2(3)", {{MIRVANE_FINDING_VALUES_LEFT_OVER, 1, 1}}},    // 3
    {"1+2(3)", {{MIRVANE_FINDING_VALUES_LEFT_OVER, 3, 1}}},  // 5
    {"(2) 3 ", {{MIRVANE_FINDING_VALUES_LEFT_OVER, 4, 1}}},  // 3
    {"(2)x",
     {{MIRVANE_FINDING_VALUES_LEFT_OVER, 3, 1}, {MIRVANE_FINDING_NOT_A_NUMBER, 3, 1}}},  // 0
    {"x^2 + [y] - (3",
     {{MIRVANE_FINDING_NOT_A_NUMBER, 0, 3},
      {MIRVANE_FINDING_BRACKET, 6, 1},
      {MIRVANE_FINDING_NOT_A_NUMBER, 7, 1},
      {MIRVANE_FINDING_BRACKET, 8, 1},
      {MIRVANE_FINDING_UNCLOSED_OPEN, 14, 0}}},
    // Plain texts.
    {"2*(3+4)", {}},
    {" ( 1.5e3 - .5 ) / -2D1 * 5. ", {}},
    {"1--3", {}},
    {"- 3", {}},
};

class ExpressionCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(ExpressionCheckTest, FindsWhereTheTextLeavesPlainArithmetic) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(FindingsOf(c.text), c.findings);
  // The recognizer is compared with the row, not with what the check returned, so a wrong row
  // fails here even if the check agrees with it.
  const PlainVerdict verdict = RecognizePlain(c.text);
  EXPECT_EQ(verdict.plain, c.findings.empty());
  // A plain text has no first finding whose offset could be compared.
  if (!c.findings.empty()) {
    EXPECT_EQ(c.findings[0].offset, verdict.departure);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionCheckTest, testing::ValuesIn(kCheckCases));

// "1e-2" gives 2 because "1e" can still become "1e5", while no plain text begins with "1e-".
// "(1+2" gives 4, its whole length, because only its end is missing.
TEST(ExpressionCheckTest, FirstOffsetIsTheLongestBeginningOfAPlainText) {
  const struct {
    const char* text;
    std::size_t offset;
  } cases[] = {{"2^3", 1},  {"1e-2", 2}, {"1 2", 2}, {"x+1", 0}, {"2+", 2},
               {"(1+2", 4}, {"1+2)", 3}, {"", 0},    {"-(2)", 1}};
  for (const auto& c : cases) {
    MirvaneFinding first{};
    // The return value counts all findings and not just the one that fits, so it may be more than
    // 1.
    EXPECT_GE(MirvaneCheckExpression(c.text, &first, 1), 1u) << c.text;
    EXPECT_EQ(first.offset, c.offset) << c.text;
  }
}

TEST(ExpressionCheckTest, NullTextIsTheEmptyText) {
  MirvaneFinding finding{};
  // An ASSERT, because without a finding the lines below would only read the zeros set above.
  ASSERT_EQ(MirvaneCheckExpression(nullptr, &finding, 1), 1u);
  EXPECT_EQ(finding.kind, MIRVANE_FINDING_EMPTY_TEXT);
  EXPECT_EQ(finding.offset, 0u);
}

TEST(ExpressionCheckTest, WritesNoMoreThanTheCapacityAndCountsThemAll) {
  const char* text = "[1]+[2]";
  // No kind has the value -7, so an entry that still shows it was not written.
  const MirvaneFinding untouched{-7, 99, 99};
  MirvaneFinding findings[5] = {untouched, untouched, untouched, untouched, untouched};
  // The four brackets stand at offsets 0, 2, 4 and 6, one finding each.
  EXPECT_EQ(MirvaneCheckExpression(text, nullptr, 0), 4u);
  EXPECT_EQ(MirvaneCheckExpression(text, findings, 2), 4u);
  EXPECT_EQ(findings[0].offset, 0u);
  EXPECT_EQ(findings[1].offset, 2u);
  // With a capacity of 2 the third entry must stay as it was, although the count returned is 4.
  EXPECT_EQ(findings[2].kind, -7);
  // Now there is room to spare: the fourth finding, at offset 6, is written and the fifth entry is
  // left alone.
  EXPECT_EQ(MirvaneCheckExpression(text, findings, 5), 4u);
  EXPECT_EQ(findings[3].offset, 6u);
  EXPECT_EQ(findings[4].kind, -7);
}

TEST(ExpressionCheckTest, EveryKindHasADescriptionOfItsOwn) {
  // Kinds start at 1, so 0 is unknown and its description serves as the one expected for every
  // other unknown kind tried here.
  const char* unknown = MirvaneFindingDescription(0);
  ASSERT_NE(unknown, nullptr);
  EXPECT_STREQ(MirvaneFindingDescription(-1), unknown);
  // One past the last kind. A kind added after it with its own description fails here, which is
  // the sign to move this bound, the loop's and the count below.
  EXPECT_STREQ(MirvaneFindingDescription(MIRVANE_FINDING_NUL_CHARACTER + 1), unknown);
  std::set<std::string> descriptions;
  for (int kind = MIRVANE_FINDING_EMPTY_TEXT; kind <= MIRVANE_FINDING_NUL_CHARACTER; ++kind) {
    const char* description = MirvaneFindingDescription(kind);
    EXPECT_STRNE(description, unknown) << kind;
    descriptions.insert(description);
  }
  // A set drops duplicates, so two kinds with the same words would leave fewer than 14.
  EXPECT_EQ(descriptions.size(), 14u);
}

// The values of the kinds are part of the binary interface.
TEST(ExpressionCheckTest, KindsKeepTheirValues) {
  // The numbers are written out so that renumbering an existing kind fails here. A new kind has to
  // take a number that is not in this list.
  EXPECT_EQ(MIRVANE_FINDING_EMPTY_TEXT, 1);
  EXPECT_EQ(MIRVANE_FINDING_NOT_A_NUMBER, 2);
  EXPECT_EQ(MIRVANE_FINDING_DROPPED_AFTER_NUMBER, 3);
  EXPECT_EQ(MIRVANE_FINDING_EXPONENT_WITHOUT_DIGITS, 4);
  EXPECT_EQ(MIRVANE_FINDING_EXPONENT_SIGN, 5);
  EXPECT_EQ(MIRVANE_FINDING_WHITESPACE_IN_NUMBER, 6);
  EXPECT_EQ(MIRVANE_FINDING_SPACE_BEFORE_NUMBER, 7);
  EXPECT_EQ(MIRVANE_FINDING_BRACKET, 8);
  EXPECT_EQ(MIRVANE_FINDING_UNMATCHED_CLOSE, 9);
  EXPECT_EQ(MIRVANE_FINDING_UNCLOSED_OPEN, 10);
  EXPECT_EQ(MIRVANE_FINDING_MISSING_OPERAND, 11);
  EXPECT_EQ(MIRVANE_FINDING_MINUS_NOT_A_SIGN, 12);
  EXPECT_EQ(MIRVANE_FINDING_VALUES_LEFT_OVER, 13);
  EXPECT_EQ(MIRVANE_FINDING_NUL_CHARACTER, 14);
}

TEST(ExpressionCheckTest, RandomPlainTextsHaveNoFinding) {
  // The fixed seed gives the same sequence in each run, so a failure can be repeated.
  std::mt19937 random(1818);
  for (int i = 0; i < 100000; ++i) {
    // The second argument runs from 1 to 30 and starts again.
    const std::string text = RandomPlainText(random, 1 + i % 30);
    ASSERT_EQ(MirvaneCheckExpression(text.c_str(), nullptr, 0), 0u) << "«" << text << "»";
  }
}

// Texts near plain arithmetic, and far from it, held to the recognizer.
TEST(ExpressionCheckTest, RandomTextsGetTheRecognizersVerdictAndFirstOffset) {
  std::mt19937 random(18);
  for (int i = 0; i < 200000; ++i) {
    // The characters include some that the table shows as findings: brackets, "x", and \v before a
    // number, where a tab would pass.
    const std::string text = RandomText(random, "0123456789.eEdD+-*/()[]{} \t\vx", 12);
    const PlainVerdict verdict = RecognizePlain(text);
    MirvaneFinding first{};
    const std::size_t count = MirvaneCheckExpression(text.c_str(), &first, 1);
    // One comparison covers both errors: a finding in a plain text, and none in a text that is not
    // plain.
    ASSERT_EQ(count == 0, verdict.plain) << "«" << text << "»";
    // The recognizer gives only one offset, so later findings are not compared here; the table
    // covers those.
    if (count > 0) {
      ASSERT_EQ(first.offset, verdict.departure) << "«" << text << "»";
    }
  }
}

}  // namespace
}  // namespace mirvane
