// SPDX-License-Identifier: MIT
// Expressions of 100 MB: a sum of twenty million tokens, a sea of whitespace
// around a short sum, and a single number of a hundred million digits. Each
// gives its value and texts in memory proportional to its size. The texts are
// checked in place, piece by piece, so that the test itself holds no more
// copies of them than it must.
#include <cstddef>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "allocation_control.h"
#include "expression_evaluator.h"
#include "hostile_run.h"

namespace mirvane {
namespace {

constexpr std::size_t kSize = 100 * 1000 * 1000;

// Whether text is first, then times copies of part, then last.
bool IsMadeOf(const char* text, const std::string& first, const std::string& part,
              std::size_t times, const std::string& last) {
  if (std::strncmp(text, first.data(), first.size()) != 0) return false;
  text += first.size();
  for (std::size_t i = 0; i < times; ++i, text += part.size()) {
    if (std::memcmp(text, part.data(), part.size()) != 0) return false;
  }
  return std::strcmp(text, last.c_str()) == 0;
}

struct Weighed {
  double value;
  std::size_t heldBytes;
};

template <typename CheckTexts>
Weighed RunInPlace(const std::string& text, CheckTexts checkTexts) {
  const std::size_t before = allocation_control::LiveBytes();
  allocation_control::StartPeakMeasurement();
  ExpressionEvaluator evaluator;
  evaluator.SetExpression(text.c_str());
  checkTexts(evaluator.GetInfixText(), evaluator.GetPostfixText());
  const double value = evaluator.Evaluate();
  return {value, allocation_control::PeakLiveBytes() - before};
}

TEST(LargeExpressionTest, ASumOfTwentyMillionTokens) {
  const std::string term = "99999 + ";
  const std::size_t terms = (kSize - 1) / term.size();
  const std::string text = Repeated(term, terms) + "1";
  const Weighed run = RunInPlace(text, [&](const char* infix, const char* postfix) {
    EXPECT_TRUE(IsMadeOf(infix, "", "[99999] + ", terms, "[1]"));
    EXPECT_TRUE(IsMadeOf(postfix, "[99999] ", "[99999] + ", terms - 1, "[1] +"));
  });
  EXPECT_EQ(run.value, 99999.0 * static_cast<double>(terms) + 1);
  EXPECT_LE(run.heldBytes, MemoryBoundFor(text.size()));
}

TEST(LargeExpressionTest, WhitespaceAroundAShortSum) {
  const std::string half = Repeated(" \t\r\n", kSize / 8);
  const std::string text = half + "1 + 2" + half;
  const Weighed run = RunInPlace(text, [](const char* infix, const char* postfix) {
    EXPECT_STREQ(infix, "[1] + [2]");
    EXPECT_STREQ(postfix, "[1] [2] +");
  });
  EXPECT_EQ(run.value, 3.0);
  EXPECT_LE(run.heldBytes, MemoryBoundFor(text.size()));
}

TEST(LargeExpressionTest, ANumberOfAHundredMillionDigits) {
  const std::string text = "0." + std::string(kSize, '7');
  const Weighed run = RunInPlace(text, [](const char* infix, const char* postfix) {
    EXPECT_STREQ(infix, "[0.777778]");
    EXPECT_STREQ(postfix, "[0.777778]");
  });
  // The digits of 7/9, whose nearest double the division gives too.
  EXPECT_EQ(run.value, 7.0 / 9.0);
  EXPECT_LE(run.heldBytes, MemoryBoundFor(text.size()));
}

}  // namespace
}  // namespace mirvane
