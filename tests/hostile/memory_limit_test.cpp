// SPDX-License-Identifier: MIT
// TovrelExpr in a process whose address space is limited to what it already
// holds and 192 MB more: a sum and a nesting of parentheses of 64 MB each, and
// a number of 512 MB with blanks between its digits, give their values, and a
// nesting whose operands cannot fit in what is left gives NaN, never a crash. Each text is made
// before the limit is set, in a child process of its own, which sends the value's bits back through
// a pipe.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "mirvane.h"
#include "same_double.h"

namespace mirvane {
namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;
constexpr std::size_t kTextSize = 64 * kMegabyte;
constexpr std::size_t kRoom = 192 * kMegabyte;

// The whole address space of the process, in bytes.
std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::string Repeated(std::string_view part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text.append(part);
  return text;
}

[[noreturn]] void ReportFromChild(int pipe, const std::string& text) {
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = AddressSpaceInUse() + kRoom;
  if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
  const std::uint64_t bits = Bits(TovrelExpr(text.c_str()));
  const bool sent = write(pipe, &bits, sizeof bits) == static_cast<ssize_t>(sizeof bits);
  _exit(sent ? 0 : 3);
}

// The value that TovrelExpr gives in the limited child; none when the child
// did not end normally with its value sent.
std::optional<double> ValueWithinLimit(const std::string& text) {
  int pipes[2];
  if (pipe(pipes) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(pipes[0]);
    ReportFromChild(pipes[1], text);
  }
  close(pipes[1]);
  std::uint64_t bits = 0;
  const ssize_t received = child > 0 ? read(pipes[0], &bits, sizeof bits) : -1;
  close(pipes[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  if (received != static_cast<ssize_t>(sizeof bits)) return std::nullopt;
  return FromBits(bits);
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
