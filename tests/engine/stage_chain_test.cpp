// SPDX-License-Identifier: MIT
// The stage chain: each stage runs once per expression, on demand, through the
// interface's slots; and what a reset leaves behind.
#include <gtest/gtest.h>

#include "expression_evaluator.h"

namespace mirvane {
namespace {

// Counts the stage calls that reach it through the interface.
class CountingEvaluator : public ExpressionEvaluator {
 public:
  // The counters rise before the call is passed on to the base, so they count calls, not work: a
  // stage that returns at once because it has already run is counted too. The base still does the
  // whole job, so texts and values are those of a plain ExpressionEvaluator.
  int resets = 0;
  int whitespaceRemovals = 0;
  int tokenizations = 0;
  int conversions = 0;

  void STDMETHODCALLTYPE Reset() noexcept override {
    ++resets;
    ExpressionEvaluator::Reset();
  }
  void STDMETHODCALLTYPE RemoveWhitespace() noexcept override {
    ++whitespaceRemovals;
    ExpressionEvaluator::RemoveWhitespace();
  }
  void STDMETHODCALLTYPE Tokenize() noexcept override {
    ++tokenizations;
    ExpressionEvaluator::Tokenize();
  }
  void STDMETHODCALLTYPE ConvertToPostfix() noexcept override {
    ++conversions;
    ExpressionEvaluator::ConvertToPostfix();
  }
};

// SetExpression reaches Reset through its slot but leaves the other stages alone. The first
// Evaluate then takes each count from 0 to 1. The second Evaluate and both text getters must find
// everything done, which the unchanged counts show.
TEST(StageChainTest, EvaluateRunsEachStageOnceAndThenNothing) {
  CountingEvaluator evaluator;
  evaluator.SetExpression(" 2 * (3+4)");
  EXPECT_EQ(evaluator.resets, 1);
  EXPECT_EQ(evaluator.tokenizations, 0) << "SetExpression runs no stage";

  EXPECT_EQ(evaluator.Evaluate(), 14.0);
  EXPECT_EQ(evaluator.whitespaceRemovals, 1);
  EXPECT_EQ(evaluator.tokenizations, 1);
  EXPECT_EQ(evaluator.conversions, 1);

  EXPECT_EQ(evaluator.Evaluate(), 14.0);
  EXPECT_STREQ(evaluator.GetInfixText(), "[2] * ( [3] + [4] )");
  EXPECT_STREQ(evaluator.GetPostfixText(), "[2] [3] [4] + *");
  EXPECT_EQ(evaluator.whitespaceRemovals, 1);
  EXPECT_EQ(evaluator.tokenizations, 1);
  EXPECT_EQ(evaluator.conversions, 1);
}

// The same chain entered from the text side: GetPostfixText asks for the conversion, which asks
// for the tokens. Evaluate then adds no call, and 1 + 2*3 gives 7 from the list already there.
TEST(StageChainTest, GetPostfixTextBuildsTheListThatEvaluateThenUses) {
  CountingEvaluator evaluator;
  evaluator.SetExpression("1+2*3");
  EXPECT_STREQ(evaluator.GetPostfixText(), "[1] [2] [3] * +");
  EXPECT_EQ(evaluator.conversions, 1);
  EXPECT_EQ(evaluator.tokenizations, 1) << "ConvertToPostfix runs Tokenize through its slot";
  EXPECT_EQ(evaluator.Evaluate(), 7.0);
  EXPECT_EQ(evaluator.conversions, 1);
  EXPECT_EQ(evaluator.tokenizations, 1);
}

// The texts asked for first run the chain as the value does, each stage once
// and through its slot.
TEST(StageChainTest, TextsFirstRunEachStageOnceThroughTheSlots) {
  CountingEvaluator evaluator;
  evaluator.SetExpression(" 2 * (3+4)");
  EXPECT_STREQ(evaluator.GetInfixText(), "[2] * ( [3] + [4] )");
  EXPECT_EQ(evaluator.whitespaceRemovals, 1);
  EXPECT_EQ(evaluator.tokenizations, 1);
  EXPECT_EQ(evaluator.conversions, 0) << "the infix text needs no conversion";
  EXPECT_STREQ(evaluator.GetPostfixText(), "[2] [3] [4] + *");
  EXPECT_EQ(evaluator.Evaluate(), 14.0);
  EXPECT_STREQ(evaluator.GetInfixText(), "[2] * ( [3] + [4] )");
  EXPECT_EQ(evaluator.whitespaceRemovals, 1);
  EXPECT_EQ(evaluator.tokenizations, 1);
  EXPECT_EQ(evaluator.conversions, 1);
}

// The counts of 2 are the test's own direct calls. That whitespaceRemovals stays at 1 shows that
// the second Tokenize went no further, and GetInfixText and Evaluate add no call of their own.
TEST(StageChainTest, DirectStageCallsAreNotRepeated) {
  CountingEvaluator evaluator;
  evaluator.SetExpression("1 + 2");
  evaluator.RemoveWhitespace();
  evaluator.Tokenize();
  evaluator.Tokenize();
  EXPECT_STREQ(evaluator.GetInfixText(), "[1] + [2]");
  EXPECT_EQ(evaluator.whitespaceRemovals, 1);
  EXPECT_EQ(evaluator.tokenizations, 2);
  evaluator.ConvertToPostfix();
  evaluator.ConvertToPostfix();
  EXPECT_EQ(evaluator.Evaluate(), 3.0);
  EXPECT_EQ(evaluator.whitespaceRemovals, 1);
  EXPECT_EQ(evaluator.tokenizations, 2);
  EXPECT_EQ(evaluator.conversions, 2);
}

// With no text set, Tokenize returns without marking itself as done, so GetInfixText calls it once
// more: one direct call and one from the getter make 2. The single whitespace removal is the
// direct call.
TEST(StageChainTest, WithoutTextNoStageSetsTheTextStages) {
  CountingEvaluator evaluator;
  evaluator.RemoveWhitespace();
  evaluator.Tokenize();
  EXPECT_STREQ(evaluator.GetInfixText(), "");
  EXPECT_EQ(evaluator.tokenizations, 2) << "GetInfixText tries again while tokenized is clear";
  EXPECT_EQ(evaluator.whitespaceRemovals, 1) << "Tokenize does nothing without a text";
}

// With the base's RemoveWhitespace the text would become «1000+2», worth 1002. Here the number's
// characters are «1 000», the reading stops at the blank, and 1 + 2 gives 3.
TEST(StageChainTest, AnOverrideIsUsedByTheWholeChain) {
  // A RemoveWhitespace that keeps the text as it is: the whitespace then reaches the
  // tokenizer as plain characters and end the number they follow.
  class KeepingWhitespace : public ExpressionEvaluator {
   public:
    void STDMETHODCALLTYPE RemoveWhitespace() noexcept override {}
  };
  KeepingWhitespace evaluator;
  evaluator.SetExpression("1 000+2");
  EXPECT_STREQ(evaluator.GetInfixText(), "[1] + [2]");
  EXPECT_EQ(evaluator.Evaluate(), 3.0);
}

// A stage that does nothing leaves its list as a new object has it, empty:
// Evaluate honours it, and so finds an empty postfix list, whose value is 0.
TEST(StageChainTest, EvaluateHonoursAStageThatDoesNothing) {
  class NoTokenizing : public ExpressionEvaluator {
   public:
    void STDMETHODCALLTYPE Tokenize() noexcept override {}
  };
  class NoConversion : public ExpressionEvaluator {
   public:
    void STDMETHODCALLTYPE ConvertToPostfix() noexcept override {}
  };
  // With no tokens there is nothing to convert, so the postfix text is empty as well. A value of 3
  // would mean that Evaluate had gone straight from the text to the value, past the override.
  NoTokenizing noTokenizing;
  noTokenizing.SetExpression("1+2");
  EXPECT_EQ(noTokenizing.Evaluate(), 0.0);
  EXPECT_STREQ(noTokenizing.GetPostfixText(), "");
  // Only the last stage is missing here: the tokens exist and give the infix text, while the
  // postfix list stays empty and the value is 0.
  NoConversion noConversion;
  noConversion.SetExpression("1+2");
  EXPECT_EQ(noConversion.Evaluate(), 0.0);
  EXPECT_STREQ(noConversion.GetInfixText(), "[1] + [2]");
}

// Evaluate on a new text takes the value in one pass with no list built, and
// a text getter both texts with the value: whichever comes first, the texts
// and the value are those that the stages give, the stages called afterwards
// find their work done, and after a Reset the postfix text and the value are
// made again from the tokens.
TEST(StageChainTest, TheOnePassGivesTheStagesTextsAndValueWhateverComesFirst) {
  const struct {
    const char* order;
    bool valueFirst;
    bool infixTextFirst;
  } orders[] = {{"value, postfix, infix", true, false},
                {"infix, postfix, value", false, true},
                {"postfix, infix, value", false, false}};
  for (const auto& order : orders) {
    ExpressionEvaluator evaluator;
    evaluator.SetExpression(" 2 * ( 3 + 4 ) - 1 000");
    if (order.valueFirst) {
      EXPECT_EQ(evaluator.Evaluate(), -986.0) << order.order;
    }
    const char* infix = order.infixTextFirst ? evaluator.GetInfixText() : nullptr;
    const char* postfix = evaluator.GetPostfixText();
    if (!order.infixTextFirst) infix = evaluator.GetInfixText();
    EXPECT_STREQ(infix, "[2] * ( [3] + [4] ) - [1000]") << order.order;
    EXPECT_STREQ(postfix, "[2] [3] [4] + * [1000] -") << order.order;
    EXPECT_EQ(evaluator.Evaluate(), -986.0) << order.order;
    evaluator.RemoveWhitespace();
    evaluator.Tokenize();
    evaluator.ConvertToPostfix();
    EXPECT_EQ(evaluator.Evaluate(), -986.0) << order.order;
    EXPECT_EQ(evaluator.GetInfixText(), infix) << order.order;
    EXPECT_EQ(evaluator.GetPostfixText(), postfix) << order.order;
    EXPECT_STREQ(postfix, "[2] [3] [4] + * [1000] -") << order.order << ": still reads the same";
    evaluator.Reset();
    EXPECT_STREQ(evaluator.GetInfixText(), "") << order.order;
    EXPECT_STREQ(evaluator.GetPostfixText(), "[2] [3] [4] + * [1000] -") << order.order;
    EXPECT_EQ(evaluator.Evaluate(), -986.0) << order.order;
  }
}

TEST(ResetTest, ANewObjectHasEmptyTextsAndTheValueZero) {
  ExpressionEvaluator evaluator;
  EXPECT_STREQ(evaluator.GetInfixText(), "");
  EXPECT_STREQ(evaluator.GetPostfixText(), "");
  EXPECT_EQ(evaluator.Evaluate(), 0.0);
}

// A reset drops the text and the infix text but keeps the token lists. The infix text stays empty
// because Tokenize does nothing without a text, while the postfix text is written again from the
// kept tokens.
TEST(ResetTest, TheListsOfTheLastExpressionOutliveAReset) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("1+2");
  EXPECT_EQ(evaluator.Evaluate(), 3.0);
  evaluator.Reset();
  EXPECT_EQ(evaluator.Evaluate(), 3.0);
  EXPECT_STREQ(evaluator.GetInfixText(), "");
  EXPECT_STREQ(evaluator.GetPostfixText(), "[1] [2] +");
}

// The tokens that a Reset leaves behind are those of the last expression that
// was tokenized or evaluated, whatever texts were set after it.
TEST(ResetTest, TheTokensLeftBehindAreThoseOfTheLastTokenizedExpression) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("1+2");
  EXPECT_EQ(evaluator.Evaluate(), 3.0);
  // Neither «3*4» nor «5-6» is tokenized before the reset, so the lists of «1+2» are still the
  // ones in place.
  evaluator.SetExpression("3*4");
  evaluator.SetExpression("5-6");
  evaluator.Reset();
  EXPECT_STREQ(evaluator.GetPostfixText(), "[1] [2] +");
  EXPECT_EQ(evaluator.Evaluate(), 3.0);

  // Here only Tokenize has run, and nothing asked for a postfix list before the reset. The getter
  // must therefore give the list for the tokens of «7/8», not the older one of «1+2».
  evaluator.SetExpression("7/8");
  evaluator.Tokenize();
  evaluator.SetExpression("9+9");
  evaluator.Reset();
  EXPECT_STREQ(evaluator.GetPostfixText(), "[7] [8] /");
  EXPECT_EQ(evaluator.Evaluate(), 7.0 / 8.0);
}

TEST(ResetTest, SetExpressionWithNullBehavesAsAReset) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("4*5");
  EXPECT_STREQ(evaluator.GetInfixText(), "[4] * [5]");
  evaluator.SetExpression(nullptr);
  EXPECT_STREQ(evaluator.GetInfixText(), "");
  EXPECT_STREQ(evaluator.GetPostfixText(), "[4] [5] *");
  EXPECT_EQ(evaluator.Evaluate(), 20.0);
}

// Unlike a null pointer, an empty string is a text: it is tokenized, and its empty lists replace
// those of «1+2». That is why the value is 0 here, but 20 in the null case above.
TEST(ResetTest, AnEmptyTextShowsNothingOfTheExpressionBefore) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("1+2");
  EXPECT_EQ(evaluator.Evaluate(), 3.0);
  evaluator.SetExpression("");
  EXPECT_EQ(evaluator.Evaluate(), 0.0);
  EXPECT_STREQ(evaluator.GetInfixText(), "");
  EXPECT_STREQ(evaluator.GetPostfixText(), "");
}

// The argument points into the object's own infix text, which the reset inside SetExpression
// discards, so the characters must be copied before that text is let go. The square brackets are
// read as operators and drop out of the postfix list, which leaves 1 + 2.
TEST(ResetTest, SetExpressionCopiesATextThatTheObjectHandedOut) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("1+2");
  evaluator.SetExpression(evaluator.GetInfixText());
  EXPECT_STREQ(evaluator.GetInfixText(), "[ [1] ] + [ [2] ]") << "the text was «[1] + [2]»";
  EXPECT_EQ(evaluator.Evaluate(), 3.0);
}

// The change to '9' comes before any stage has run, so a kept pointer would give 9 / 3 = 3 instead
// of 2. The blanks still in the caller's array show that whitespace is removed from the copy.
TEST(ResetTest, TheCallersTextIsCopiedAndNeverChanged) {
  char text[] = "6 / 3";
  ExpressionEvaluator evaluator;
  evaluator.SetExpression(text);
  text[0] = '9';
  EXPECT_EQ(evaluator.Evaluate(), 2.0);
  EXPECT_STREQ(text, "9 / 3");
}

TEST(ResetTest, TextsStayTheSameUntilTheNextReset) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression("2*(3+4)");
  const char* infix = evaluator.GetInfixText();
  const char* postfix = evaluator.GetPostfixText();
  // The value is not looked at: the call is here because it must not rewrite or move the two
  // texts.
  evaluator.Evaluate();
  EXPECT_EQ(evaluator.GetInfixText(), infix);
  EXPECT_EQ(evaluator.GetPostfixText(), postfix);
  EXPECT_STREQ(infix, "[2] * ( [3] + [4] )");
  EXPECT_STREQ(postfix, "[2] [3] [4] + *");
}

}  // namespace
}  // namespace mirvane
