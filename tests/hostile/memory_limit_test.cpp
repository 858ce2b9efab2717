// SPDX-License-Identifier: MIT
// TovrelExpr in a process whose address space is limited to what it already
// holds and 192 MB more: a sum and a nesting of parentheses of 64 MB each, and
// a number of 512 MB with blanks between its digits, give their values, and a
// nesting whose operands cannot fit in what is left gives NaN, never a crash. Each text is made
// before the limit is set, in a child process of its own, which sends the value's bits back through
// a pipe.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "address_space_limit.h"
#include "mirvane.h"
#include "repeated_text.h"
#include "same_double.h"

namespace mirvane {
namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;
constexpr std::size_t kTextSize = 64 * kMegabyte;
constexpr std::size_t kRoom = 192 * kMegabyte;

// The value that TovrelExpr gives in the limited child; none when the child
// did not end normally with its value sent.
std::optional<double> ValueWithinLimit(const std::string& text) {
  const std::optional<std::uint64_t> bits =
      WithinRoom(kRoom, [&text] { return Bits(TovrelExpr(text.c_str())); });
  if (!bits.has_value()) return std::nullopt;
  return FromBits(*bits);
}

TEST(MemoryLimitTest, ALongSumGivesItsValue) {
  const std::size_t terms = kTextSize / 2;
  const std::optional<double> value = ValueWithinLimit(Repeated("1+", terms - 1) + "1");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, static_cast<double>(terms));
}

TEST(MemoryLimitTest, ADeepNestingGivesItsValue) {
  const std::size_t depth = kTextSize / 2;
  const std::optional<double> value =
      ValueWithinLimit(Repeated("(", depth) + "1" + Repeated(")", depth));
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, 1.0);
}

// 512 MB, a blank between every two characters: the digits are read where
// they stand, cut down to the few that any double depends on. Zeros in front,
// and a quarter of a billion significant digits behind the point.
TEST(MemoryLimitTest, ANumberWithABlankBetweenEveryTwoDigitsGivesItsValue) {
  const std::size_t characters = 512 * kMegabyte;
  const struct {
    std::string text;
    double value;
  } kNumbers[] = {
      {Repeated("0 ", characters / 2 - 1) + "7", 7.0},
      {"0 . " + Repeated("1 ", characters / 2 - 3) + "1", 1.0 / 9.0},
  };
  for (const auto& number : kNumbers) {
    ASSERT_EQ(number.text.size(), characters - 1);
    const std::optional<double> value = ValueWithinLimit(number.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, number.value);
  }
}

// Each level of 1+( stacks one operand of eight bytes: more than the room
// left, so the operand stack cannot be held.
TEST(MemoryLimitTest, ANestingTooDeepForItsStackGivesNaN) {
  const std::size_t depth = kRoom / sizeof(double) + kMegabyte;
  const std::optional<double> value = ValueWithinLimit(Repeated("1+(", depth) + "1");
  ASSERT_TRUE(value.has_value());
  EXPECT_TRUE(std::isnan(*value));
}

}  // namespace
}  // namespace mirvane
