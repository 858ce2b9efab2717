// SPDX-License-Identifier: MIT
// TovrelExpr when memory runs out at any one allocation of its run, or for good.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "allocation_control.h"
#include "failure_plan.h"
#include "mirvane.h"
#include "module_counts.h"
#include "oom_texts.h"
#include "same_double.h"

namespace mirvane {
namespace {

class TovrelExprOutOfMemoryTest : public testing::TestWithParam<FailurePlan::Kind> {};

// A call needs the heap only for deep nesting; the value is NaN only when an
// allocation failed.
TEST_P(TovrelExprOutOfMemoryTest, GivesTheRightValueOrNaNAndHoldsNothingAfterwards) {
  std::size_t failedRunsOfAllTexts = 0;
  for (const std::string& text : OutOfMemoryTexts()) {
    const double right = TovrelExpr(text.c_str());
    ASSERT_FALSE(std::isnan(right)) << Shown(text);
    failedRunsOfAllTexts += ForEveryFailingAllocation(GetParam(), [&](FailurePlan& plan) {
      const LONG objectsBefore = ObjectCount();
      const std::size_t bytesBefore = allocation_control::LiveBytes();
      double value;
      {
        allocation_control::ScopedGate gate(plan);
        value = TovrelExpr(text.c_str());
      }
      const std::size_t bytesAfter = allocation_control::LiveBytes();
      EXPECT_TRUE(SameDouble(value, right) || (plan.RefusedAny() && std::isnan(value)))
          << Shown(text) << ", allocation " << plan.Failing() << ": " << value;
      EXPECT_EQ(ObjectCount(), objectsBefore) << Shown(text);
      EXPECT_EQ(bytesAfter, bytesBefore) << Shown(text) << ", allocation " << plan.Failing();
    });
  }
  EXPECT_GT(failedRunsOfAllTexts, 0u) << "no text made an allocation that could fail";
}

INSTANTIATE_TEST_SUITE_P(OneOrAll, TovrelExprOutOfMemoryTest,
                         testing::Values(FailurePlan::Kind::kOnlyTheNth,
                                         FailurePlan::Kind::kFromTheNthOn));

// What a call may hold on the heap beyond its text: its stacks, inline up to a
// depth that everyday expressions stay within. Numbers are read where they
// stand, also when whitespace interrupts them, however long they are. A text
// of a few kilobytes of such expressions is evaluated with no memory at all.
TEST(TovrelExprMemoryTest, EverydayTextsNeedNoHeap) {
  std::string kilobytes;
  while (kilobytes.size() < 4096) kilobytes += "(1.5e3 - 2 * (3 + 4.25)) / 7 + 1 000 * - 2 + ";
  kilobytes += "1";
  const std::string texts[] = {"2*(3+4)",
                               "0.1+0.2",
                               " 1  +\t2 ",
                               "3*-2",
                               "12(3+4",
                               "2)",
                               "1 e + 2",
                               "- 3",
                               "",
                               kilobytes,
                               Repeated("9 ", 100000) + "+ 1"};
  for (const std::string& text : texts) {
    const double right = TovrelExpr(text.c_str());
    FailurePlan noMemory(FailurePlan::Kind::kFromTheNthOn, 1);
    double value;
    {
      allocation_control::ScopedGate gate(noMemory);
      value = TovrelExpr(text.c_str());
    }
    EXPECT_FALSE(noMemory.RefusedAny()) << Shown(text) << " asked for memory";
    EXPECT_TRUE(SameDouble(value, right)) << Shown(text);
  }
}

}  // namespace
}  // namespace mirvane
