// SPDX-License-Identifier: MIT
// The worked examples of the expression language: infix text, postfix text and
// value of each expression, through one evaluator as a client drives it.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "expression_evaluator.h"
#include "same_double.h"

namespace mirvane {
namespace {

// Each table row goes through a fresh evaluator, so no row depends on another. The infix table
// shows how a text is split into tokens; the evaluation table shows the postfix order and the
// value that follows from it. Both texts put numbers in square brackets and leave operators bare.
// The single tests at the end cover NaN, stray closers and deep nesting.
struct InfixCase {
  const char* expression;
  const char* infixText;
};

// A minus directly before a number is its sign at the start, after an operator or after "(", and
// subtracts after a number or ")". A "]" does not count as ")": "(2)-3" keeps its operator, while
// "[2]-3" becomes two numbers with none between them. In "1e+2" the number is read whole, as 100,
// but the next token starts at the "+", so the 2 appears again.
const InfixCase kInfixCases[] = {
    {"3*-2", "[3] * [-2]"},
    {"2-3", "[2] - [3]"},
    {"-3+4", "[-3] + [4]"},
    {"2--3", "[2] - [-3]"},
    {"2*(-3)", "[2] * ( [-3] )"},
    {"(2)-3", "( [2] ) - [3]"},
    {"[2]-3", "[ [2] ] [-3]"},
    {"-(3)", "- ( [3] )"},
    {"2*-(3)", "[2] * - ( [3] )"},
    {"--3", "- [-3]"},
    {"-", "[0]"},
    {"3*-", "[3] * [0]"},
    {"3-", "[3] -"},
    {"+3", "+ [3]"},
    {"1e+2", "[100] + [2]"},
    {"2e-1", "[0.2] - [1]"},
    {"7E2", "[700]"},
    {"1d2", "[100]"},
    {"1e", "[1]"},
    {".5", "[0.5]"},
    {"5.", "[5]"},
    {"-.5", "[-0.5]"},
    {"1.5.2", "[1.5]"},
    {"12abc", "[12]"},
    {"abc", "[0]"},
    {"0x1A", "[0]"},
    {"2^3", "[2]"},
    {"x+1", "[0] + [1]"},
    {"{1+2}*[3]", "{ [1] + [2] } * [ [3] ]"},
    {"2*(3+4)", "[2] * ( [3] + [4] )"},
    // Whitespace goes before anything else, the sign rule included.
    {"1 000", "[1000]"},
    {"2 - 3", "[2] - [3]"},
    {"2 * - 3", "[2] * [-3]"},
    {"  1  +  2  ", "[1] + [2]"},
    {"\t1\r\n+\n2\t", "[1] + [2]"},
    // Vertical tab and form feed are plain characters: where a number starts,
    // its reading skips them; anywhere else they end it.
    {"\v3", "[3]"},
    {"\f3+1", "[3] + [1]"},
    {"2*\f3", "[2] * [3]"},
    {"1\v2", "[1]"},
    {"   ", ""},
    {"", ""},
};

class InfixTextTest : public testing::TestWithParam<InfixCase> {};

TEST_P(InfixTextTest, TokenizesAsTheLanguageSays) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression(GetParam().expression);
  EXPECT_STREQ(evaluator.GetInfixText(), GetParam().infixText);
}

INSTANTIATE_TEST_SUITE_P(Expressions, InfixTextTest, testing::ValuesIn(kInfixCases));

struct EvaluationCase {
  const char* expression;
  const char* postfixText;
  double value;
};

const double kInfinity = std::numeric_limits<double>::infinity();

// Only round parentheses group: "[1+2]*3" is 1 + 2*3 = 7. An operator short of operands takes what
// is there as its right one, so "2-" is 0 - 2 = -2. When values are left over the last one is the
// answer, as in "2(3)", and an unclosed "(" ends up last in the postfix text and makes the value
// 0.
const EvaluationCase kEvaluationCases[] = {
    {"1+2*3", "[1] [2] [3] * +", 7},
    {"2*3+4", "[2] [3] * [4] +", 10},
    {"2*(3+4)", "[2] [3] [4] + *", 14},
    {"(1+2)*(3+4)", "[1] [2] + [3] [4] + *", 21},
    {"1-2-3", "[1] [2] - [3] -", -4},
    {"8/4/2", "[8] [4] / [2] /", 1},
    {"7/2", "[7] [2] /", 3.5},
    {"3*-2", "[3] [-2] *", -6},
    {"[1+2]*3", "[1] [2] [3] * +", 7},
    {"{2+3}*4", "[2] [3] [4] * +", 14},
    {"2(3)", "[2] [3]", 3},
    {"12(3+4", "[12] [3] [4] + (", 0},
    {"()", "", 0},
    {"1/0", "[1] [0] /", kInfinity},
    {"-1/0", "[-1] [0] /", -kInfinity},
    {"0.1+0.2", "[0.1] [0.2] +", 0.30000000000000004},
    {"1e308*10", "[1e+308] [10] *", kInfinity},
    {"1e400", "[1.#INF]", kInfinity},
    {"-1e400", "[-1.#INF]", -kInfinity},
    // An exponent's sign is an operator character too.
    {"1e+2", "[100] [2] +", 102},
    {"1e-2", "[0.01] [2] -", 0.01 - 2},
    // An unmatched ')' is dropped and the sentinel stays for the end.
    {"2)", "[2]", 2},
    {"(1+2))", "[1] [2] +", 3},
    {")1+2)*3", "[1] [2] + [3] *", 9},
    // A missing operand counts as 0, the right one first.
    {"+3", "[3] +", 3},
    {"2+", "[2] +", 2},
    {"-(2+3)", "[2] [3] + -", -5},
    {"*", "*", 0},
    {"(2+3", "[2] [3] + (", 0},
    {"2-", "[2] -", -2},
    {"", "", 0},
};

class EvaluationTest : public testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluationTest, GivesThePostfixTextAndTheValue) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression(GetParam().expression);
  // The text is asked for before the value here, and after it in the deep nesting test; both
  // orders must work.
  EXPECT_STREQ(evaluator.GetPostfixText(), GetParam().postfixText);
  const double value = evaluator.Evaluate();
  // EXPECT_TRUE alone would report only "false", so the message adds both values.
  EXPECT_TRUE(SameDouble(value, GetParam().value))
      << "value " << value << " expected " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Expressions, EvaluationTest, testing::ValuesIn(kEvaluationCases));

TEST(EvaluationTest, ZeroDividedByZeroIsNaN) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("0/0");
  EXPECT_STREQ(evaluator.GetPostfixText(), "[0] [0] /");
  // NaN compares unequal even to itself, so the test asks for the property and not for a value.
  EXPECT_TRUE(std::isnan(evaluator.Evaluate()));
}

TEST(EvaluationTest, BracketsBracesAndStrayClosersNeverReachThePostfixList) {
  ExpressionEvaluator evaluator;
  // The ")" after "/" has no partner and sends the waiting "/" and "-" to the postfix list, ahead
  // of the 0 that "#" is read as.
  evaluator.SetExpression("{[(1+2)]}*[3-{4}]/)(#)");
  EXPECT_STREQ(evaluator.GetPostfixText(), "[1] [2] + [3] * [4] / - [0]");
  EXPECT_STREQ(evaluator.GetInfixText(), "{ [ ( [1] + [2] ) ] } * [ [3] - { [4] } ] / ) ( [0] )");
}

}  // namespace

namespace {

TEST(EvaluationTest, DeepNestingKeepsEveryOperandAndOperator) {
  std::string expression;
  // Builds 1+(2+(3+( and so on, so that no addition can be done before the closing parentheses
  // begin.
  for (int i = 1; i <= 300; ++i) expression += std::to_string(i) + "+(";
  expression += "0";
  expression += std::string(300, ')');
  ExpressionEvaluator evaluator;
  evaluator.SetExpression(expression.c_str());
  // The sum of 1 to 300, 45150, which a double holds exactly.
  EXPECT_EQ(evaluator.Evaluate(), 300.0 * 301.0 / 2.0);
  std::string postfix;
  for (int i = 1; i <= 300; ++i) postfix += "[" + std::to_string(i) + "] ";
  postfix += "[0]";
  // The first ")" encloses just the 0; each of the other 299 releases one "+", and the end of the
  // text the last.
  for (int i = 1; i <= 300; ++i) postfix += " +";
  EXPECT_EQ(evaluator.GetPostfixText(), postfix);
}

}  // namespace
}  // namespace mirvane
