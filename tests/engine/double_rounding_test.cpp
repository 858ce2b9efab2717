// Each operation rounded once, on results just off the halfway point between
// two doubles; the same cases run under Wine on both Windows builds.
#include <cstring>

#include <gtest/gtest.h>

#include "double_rounding_cases.h"
#include "mirvane.h"

namespace mirvane {
namespace {

bool SameBits(double left, double right) { return std::memcmp(&left, &right, sizeof left) == 0; }

TEST(DoubleRoundingTest, EachOperationIsRoundedOnce) {
  char text[ROUNDING_TEXT_SIZE];
  for (const RoundingCase& roundingCase : roundingCases) {
    SCOPED_TRACE(roundingCase.why);
    WriteOperandText(&roundingCase.left, text);
    EXPECT_PRED2(SameBits, TovrelExpr(text), roundingCase.left.value) << text;
    WriteOperandText(&roundingCase.right, text);
    EXPECT_PRED2(SameBits, TovrelExpr(text), roundingCase.right.value) << text;
    WriteCaseText(&roundingCase, text);
    EXPECT_PRED2(SameBits, TovrelExpr(text), roundingCase.value) << text;
  }
}

}  // namespace
}  // namespace mirvane
