// SPDX-License-Identifier: MIT
// Each operation rounded once, on results just off the halfway point between
// two doubles; the same cases run under Wine on both Windows builds.
#include <gtest/gtest.h>

#include "double_rounding_cases.h"
#include "mirvane.h"
#include "same_double.h"

namespace mirvane {
namespace {

TEST(DoubleRoundingTest, EachOperationIsRoundedOnce) {
  char text[ROUNDING_TEXT_SIZE];
  for (const RoundingCase& roundingCase : roundingCases) {
    SCOPED_TRACE(roundingCase.why);
    WriteOperandText(&roundingCase.left, text);
    EXPECT_PRED2(SameDouble, TovrelExpr(text), roundingCase.left.value) << text;
    WriteOperandText(&roundingCase.right, text);
    EXPECT_PRED2(SameDouble, TovrelExpr(text), roundingCase.right.value) << text;
    WriteCaseText(&roundingCase, text);
    EXPECT_PRED2(SameDouble, TovrelExpr(text), roundingCase.value) << text;
  }
}

}  // namespace
}  // namespace mirvane
