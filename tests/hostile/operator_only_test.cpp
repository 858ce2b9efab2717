// SPDX-License-Identifier: MIT
// Texts of operator characters alone: every such text of up to four characters,
// and runs of a million. No operand is there, so every value is 0 or, from a
// division of 0 by 0, NaN; every character gives one token, an operator or the
// sign of a number without digits («[0]»).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostile_run.h"
#include "same_double.h"

namespace mirvane {
namespace {

constexpr char kOperators[] = "+-*/{}[]()";
constexpr std::size_t kOperatorCount = sizeof kOperators - 1;

// The tokens of a text that JoinTokens laid out, or an empty list and false
// when the text is not of that form.
bool SplitTokens(const std::string& text, std::vector<std::string>& tokens) {
  tokens.clear();
  if (text.empty()) return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end == start) return false;
    tokens.push_back(text.substr(start, end - start));
    if (end == text.size()) return true;
    start = end + 1;
  }
}

bool AllTokensAmong(const std::vector<std::string>& tokens, const std::string& operators) {
  for (const std::string& token : tokens) {
    if (token != "[0]" && (token.size() != 1 || operators.find(token[0]) == std::string::npos)) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> AllOperatorTexts(std::size_t longest) {
  std::vector<std::string> texts;
  std::vector<std::string> ofLength{""};
  for (std::size_t length = 1; length <= longest; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : ofLength) {
      for (std::size_t i = 0; i < kOperatorCount; ++i) longer.push_back(text + kOperators[i]);
    }
    texts.insert(texts.end(), longer.begin(), longer.end());
    ofLength.swap(longer);
  }
  return texts;
}

TEST(OperatorOnlyTest, EveryShortTextGivesOneTokenPerCharacterAndZeroOrNaN) {
  const std::vector<std::string> texts = AllOperatorTexts(4);
  ASSERT_EQ(texts.size(), 10u + 100u + 1000u + 10000u);
  std::vector<std::string> tokens;
  for (const std::string& text : texts) {
    const Outcome outcome = RunWeighed(text);
    ASSERT_TRUE(SplitTokens(outcome.infixText, tokens)) << text << ": " << outcome.infixText;
    EXPECT_EQ(tokens.size(), text.size()) << text << ": " << outcome.infixText;
    EXPECT_TRUE(AllTokensAmong(tokens, kOperators)) << text << ": " << outcome.infixText;
    ASSERT_TRUE(SplitTokens(outcome.postfixText, tokens)) << text << ": " << outcome.postfixText;
    EXPECT_TRUE(AllTokensAmong(tokens, "+-*/(")) << text << ": " << outcome.postfixText;
    EXPECT_TRUE(SameDouble(outcome.value, 0.0) || std::isnan(outcome.value))
        << text << ": " << outcome.value;
    EXPECT_TRUE(SameDouble(outcome.flatValue, outcome.value) ||
                (std::isnan(outcome.flatValue) && std::isnan(outcome.value)))
        << text;
  }
}

struct OneOperatorRun {
  char op;
  std::string infixText;
  std::string postfixText;
  bool nan;
};

// A run of n copies of one character. Of a run of '-', only the last is a sign
// (no operator character follows it); the postfix pass outputs each operator
// of the four when the next comes, so they stay in their order.
OneOperatorRun RunOf(char op, std::size_t n) {
  const std::string token(1, op);
  const std::string all = Repeated(token + " ", n - 1) + token;
  switch (op) {
    case '+':
    case '*':
    case '(':
      return {op, all, all, false};
    case '/':
      return {op, all, all, true};
    case '-':
      return {op, Repeated("- ", n - 1) + "[0]", Repeated("- ", n - 2) + "[0] -", false};
    default:
      return {op, all, "", false};
  }
}

TEST(OperatorOnlyTest, RunsOfAMillionOfOneOperatorGiveTheirTextsInBoundedMemory) {
  constexpr std::size_t kLength = 1000000;
  for (std::size_t i = 0; i < kOperatorCount; ++i) {
    const OneOperatorRun expected = RunOf(kOperators[i], kLength);
    const std::string text(kLength, expected.op);
    const Outcome outcome = RunWeighed(text);
    EXPECT_TRUE(outcome.infixText == expected.infixText) << expected.op;
    EXPECT_TRUE(outcome.postfixText == expected.postfixText) << expected.op;
    if (expected.nan) {
      EXPECT_TRUE(std::isnan(outcome.value)) << expected.op;
    } else {
      EXPECT_TRUE(SameDouble(outcome.value, 0.0)) << expected.op << ": " << outcome.value;
    }
    EXPECT_LE(outcome.heldBytes, MemoryBoundFor(kLength)) << expected.op;
  }
}

TEST(OperatorOnlyTest, AMillionMixedOperatorsStayInBoundedMemory) {
  const std::string text = Repeated("+-*/(){}[]", 100000) + Repeated("*-", 250000);
  const Outcome outcome = RunWeighed(text);
  std::vector<std::string> tokens;
  ASSERT_TRUE(SplitTokens(outcome.infixText, tokens));
  EXPECT_EQ(tokens.size(), text.size());
  ASSERT_TRUE(SplitTokens(outcome.postfixText, tokens));
  EXPECT_TRUE(AllTokensAmong(tokens, "+-*/("));
  EXPECT_TRUE(SameDouble(outcome.value, 0.0) || std::isnan(outcome.value));
  EXPECT_LE(outcome.heldBytes, MemoryBoundFor(text.size()));
}

}  // namespace
}  // namespace mirvane
