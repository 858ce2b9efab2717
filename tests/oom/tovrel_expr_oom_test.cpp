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

TEST_P(TovrelExprOutOfMemoryTest, GivesTheRightValueOrNaNAndHoldsNothingAfterwards) {
  for (const std::string& text : OutOfMemoryTexts()) {
    const double right = TovrelExpr(text.c_str());
    ASSERT_FALSE(std::isnan(right)) << Shown(text);
    const std::size_t failedRuns = ForEveryFailingAllocation(GetParam(), [&](FailurePlan& plan) {
      const LONG objectsBefore = ObjectCount();
      const std::size_t bytesBefore = allocation_control::LiveBytes();
      double value = 0.0;
      bool threw = false;
      {
        allocation_control::ScopedGate gate(plan);
        try {
          value = TovrelExpr(text.c_str());
        } catch (...) {
          threw = true;
        }
      }
      const std::size_t bytesAfter = allocation_control::LiveBytes();
      EXPECT_FALSE(threw) << Shown(text) << ", allocation " << plan.Failing();
      EXPECT_TRUE(SameDouble(value, right) || std::isnan(value))
          << Shown(text) << ", allocation " << plan.Failing() << ": " << value;
      EXPECT_EQ(ObjectCount(), objectsBefore) << Shown(text);
      EXPECT_EQ(bytesAfter, bytesBefore) << Shown(text) << ", allocation " << plan.Failing();
    });
    EXPECT_GT(failedRuns, 0u) << Shown(text) << ": the run made no allocation that could fail";
  }
}

INSTANTIATE_TEST_SUITE_P(OneOrAll, TovrelExprOutOfMemoryTest,
                         testing::Values(FailurePlan::Kind::kOnlyTheNth,
                                         FailurePlan::Kind::kFromTheNthOn));

}  // namespace
}  // namespace mirvane
