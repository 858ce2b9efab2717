// SPDX-License-Identifier: MIT
// The sign rule at each place that it tells apart, for each sign character and
// what may stand behind it.
#include "sign_rule.h"

#include <gtest/gtest.h>

namespace mirvane {
namespace {

struct SignCase {
  char c;
  SignPlace place;
  char behind;
  SignRole role;
};

const SignCase kSignCases[] = {
    // A number reads either sign, whatever follows it.
    {'-', SignPlace::kInNumber, '5', SignRole::kSign},
    {'+', SignPlace::kInNumber, '5', SignRole::kSign},
    {'-', SignPlace::kInNumber, '(', SignRole::kSign},
    {'*', SignPlace::kInNumber, '5', SignRole::kNoSign},
    {'5', SignPlace::kInNumber, '5', SignRole::kNoSign},
    {'\0', SignPlace::kInNumber, '5', SignRole::kNoSign},
    // The walk reads a '-' as a sign where an operand may start and no
    // operator character follows.
    {'-', SignPlace::kOperandStart, '5', SignRole::kSign},
    {'-', SignPlace::kOperandStart, 'x', SignRole::kSign},
    {'-', SignPlace::kOperandStart, '\0', SignRole::kSign},
    {'-', SignPlace::kOperandStart, '\v', SignRole::kSign},
    {'-', SignPlace::kOperandStart, '(', SignRole::kOperatorBeforeOperator},
    {'-', SignPlace::kOperandStart, '-', SignRole::kOperatorBeforeOperator},
    {'-', SignPlace::kOperandStart, ']', SignRole::kOperatorBeforeOperator},
    {'-', SignPlace::kBehindOperand, '5', SignRole::kOperatorBehindOperand},
    {'-', SignPlace::kBehindOperand, '(', SignRole::kOperatorBehindOperand},
    // '+' is never a sign in the walk, and no other operator character is.
    {'+', SignPlace::kOperandStart, '5', SignRole::kNoSign},
    {'+', SignPlace::kBehindOperand, '5', SignRole::kNoSign},
    {'*', SignPlace::kOperandStart, '5', SignRole::kNoSign},
    {'(', SignPlace::kOperandStart, '5', SignRole::kNoSign},
};

TEST(SignRuleTest, TellsWhatASignCharacterIsWhereItStands) {
  for (const SignCase& sign : kSignCases) {
    int reads = 0;
    const auto behind = [&] {
      ++reads;
      return sign.behind;
    };
    const bool behindDecides = sign.c == '-' && sign.place == SignPlace::kOperandStart;
    EXPECT_EQ(SignRoleOf(sign.c, sign.place, behind), sign.role)
        << "'" << sign.c << "' before '" << sign.behind << "' at place "
        << static_cast<int>(sign.place);
    EXPECT_EQ(reads, behindDecides ? 1 : 0) << "what follows is read only where it decides";
  }
}

TEST(SignRuleTest, ANumberReadsItsSignWithoutLookingBehindIt) {
  EXPECT_EQ(SignRoleOf('-', SignPlace::kInNumber), SignRole::kSign);
  EXPECT_EQ(SignRoleOf('+', SignPlace::kInNumber), SignRole::kSign);
  EXPECT_EQ(SignRoleOf('e', SignPlace::kInNumber), SignRole::kNoSign);
}

}  // namespace
}  // namespace mirvane
