// SPDX-License-Identifier: MIT
// TovrelExpr when memory runs out at any one allocation of its run, or for good.
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "allocation_control.h"
#include "expression_evaluator.h"
#include "failure_plan.h"
#include "mirvane.h"
#include "module_counts.h"
#include "oom_texts.h"
#include "same_double.h"

namespace mirvane {
namespace {

// TovrelExpr makes an evaluator, sets its text and evaluates it, and nothing of
// that may throw: no exception can leave it. What exhausted memory may change
// is the value, which is NaN then, and only then.
static_assert(
    noexcept(ExpressionEvaluator()) && noexcept(std::declval<ExpressionEvaluator&>().SetExpression(
        "")) && noexcept(std::declval<ExpressionEvaluator&>().Evaluate()),
    "an exception could leave TovrelExpr");

class TovrelExprOutOfMemoryTest : public testing::TestWithParam<FailurePlan::Kind> {};

TEST_P(TovrelExprOutOfMemoryTest, GivesTheRightValueOrNaNAndHoldsNothingAfterwards) {
  for (const std::string& text : OutOfMemoryTexts()) {
    const double right = TovrelExpr(text.c_str());
    ASSERT_FALSE(std::isnan(right)) << Shown(text);
    const std::size_t failedRuns = ForEveryFailingAllocation(GetParam(), [&](FailurePlan& plan) {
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
    EXPECT_GT(failedRuns, 0u) << Shown(text) << ": the run made no allocation that could fail";
  }
}

INSTANTIATE_TEST_SUITE_P(OneOrAll, TovrelExprOutOfMemoryTest,
                         testing::Values(FailurePlan::Kind::kOnlyTheNth,
                                         FailurePlan::Kind::kFromTheNthOn));

}  // namespace
}  // namespace mirvane
