// SPDX-License-Identifier: MIT
// A million levels of parentheses, brackets, braces and signs: the right value
// and texts, no recursion on the depth (a deep one would overflow the stack),
// and memory in proportion to the text. The sizes are such that a quadratic
// walk would run far past the test's time-out.
#include <cmath>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "hostile_run.h"

namespace mirvane {
namespace {

struct Nesting {
  const char* name;
  std::string text;
  std::string infixText;
  std::string postfixText;
  double value;
};

std::vector<Nesting> Nestings(std::size_t depth) {
  const std::string one = "[1]";
  return {
      {"matched parentheses", Repeated("(", depth) + "1" + Repeated(")", depth),
       Repeated("( ", depth) + one + Repeated(" )", depth), one, 1.0},
      {"unmatched opening parentheses", Repeated("(", depth) + "1", Repeated("( ", depth) + one,
       one + Repeated(" (", depth), 0.0},
      {"unmatched closing parentheses", "1" + Repeated(")", depth), one + Repeated(" )", depth),
       one, 1.0},
      {"a sum nested to the right", Repeated("1+(", depth) + "1" + Repeated(")", depth),
       Repeated("[1] + ( ", depth) + one + Repeated(" )", depth),
       Repeated("[1] ", depth) + one + Repeated(" +", depth), static_cast<double>(depth + 1)},
      {"minus before each parenthesis", Repeated("-(", depth) + "1" + Repeated(")", depth),
       Repeated("- ( ", depth) + one + Repeated(" )", depth), one + Repeated(" -", depth),
       depth % 2 == 0 ? 1.0 : -1.0},
      {"brackets", Repeated("[", depth) + "1" + Repeated("]", depth),
       Repeated("[ ", depth) + one + Repeated(" ]", depth), one, 1.0},
      {"braces around parentheses", Repeated("{(", depth) + "1" + Repeated(")}", depth),
       Repeated("{ ( ", depth) + one + Repeated(" ) }", depth), one, 1.0},
  };
}

class DeepNestingTest : public testing::TestWithParam<std::size_t> {};

TEST_P(DeepNestingTest, GivesTheRightValueAndTextsInBoundedMemory) {
  for (const Nesting& nesting : Nestings(GetParam())) {
    const Outcome outcome = RunWeighed(nesting.text);
    EXPECT_TRUE(outcome.infixText == nesting.infixText) << nesting.name;
    EXPECT_TRUE(outcome.postfixText == nesting.postfixText) << nesting.name;
    EXPECT_EQ(outcome.value, nesting.value) << nesting.name;
    EXPECT_EQ(outcome.flatValue, nesting.value) << nesting.name;
    EXPECT_LE(outcome.heldBytes, MemoryBoundFor(nesting.text.size())) << nesting.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, DeepNestingTest, testing::Values(1000, 1000000));

}  // namespace
}  // namespace mirvane
