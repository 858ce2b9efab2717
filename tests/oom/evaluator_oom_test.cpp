// SPDX-License-Identifier: MIT
// A COM-created evaluator when memory runs out inside its calls, at one
// allocation or from one on: each text is the right one or empty, and the
// value is the right one, or NaN when the text could not be copied (both texts
// are then empty) or the value's own stacks could not be held; exactly the
// answers that exhausted memory cut short are the ones that TakeMemoryRanOut
// says so of. Once memory is back, a stage that was abandoned runs again, and
// the next SetExpression works.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "allocation_control.h"
#include "com_objects.h"
#include "expression_evaluator.h"
#include "failure_plan.h"
#include "mirvane.h"
#include "module_counts.h"
#include "oom_texts.h"
#include "same_double.h"

namespace mirvane {
namespace {

enum class Step {
  kSet,
  kRemoveWhitespace,
  kTokenize,
  kConvert,
  kInfixText,
  kPostfixText,
  kEvaluate
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

const Sequence kSequences[] = {
    {"texts, then value", {Step::kSet, Step::kInfixText, Step::kPostfixText, Step::kEvaluate}},
    {"value, then texts",
     {Step::kSet, Step::kEvaluate, Step::kPostfixText, Step::kInfixText, Step::kEvaluate}},
    {"each stage called",
     {Step::kSet, Step::kRemoveWhitespace, Step::kTokenize, Step::kConvert, Step::kEvaluate,
      Step::kInfixText}},
    {"postfix text first", {Step::kSet, Step::kPostfixText, Step::kEvaluate, Step::kPostfixText}},
    {"infix text twice", {Step::kSet, Step::kInfixText, Step::kEvaluate, Step::kInfixText}},
};

struct Results {
  std::string infixText;
  std::string postfixText;
  double value;
};

Results ResultsOf(IExpressionEvaluator* evaluator, const std::string& text) {
  evaluator->SetExpression(text.c_str());
  Results results{evaluator->GetInfixText(), evaluator->GetPostfixText(), 0.0};
  results.value = evaluator->Evaluate();
  return results;
}

// A text that a getter handed out, and what it said at once: compared without
// allocating, since the plan is in force. ranOut is what TakeMemoryRanOut
// said right after the call.
struct HandedOut {
  const char* text;
  bool right;
  bool empty;
  bool ranOut;
};

struct GivenValue {
  double value;
  bool ranOut;
};

// What TakeMemoryRanOut said after each SetExpression, and after each stage
// called alone, which gives no answer.
struct Observed {
  std::vector<HandedOut> infixTexts;
  std::vector<HandedOut> postfixTexts;
  std::vector<GivenValue> values;
  std::vector<bool> setsRanOut;
  std::vector<bool> stagesRanOut;
};

bool TakeMemoryRanOut(IExpressionEvaluator* evaluator) {
  return static_cast<ExpressionEvaluator*>(evaluator)->TakeMemoryRanOut();
}

HandedOut Check(const char* text, const std::string& right, IExpressionEvaluator* evaluator) {
  return {text, std::strcmp(text, right.c_str()) == 0, *text == '\0', TakeMemoryRanOut(evaluator)};
}

void RunSequence(IExpressionEvaluator* evaluator, const Sequence& sequence, const std::string& text,
                 const Results& expected, Observed& observed) {
  for (Step step : sequence.steps) {
    switch (step) {
      case Step::kSet:
        evaluator->SetExpression(text.c_str());
        observed.setsRanOut.push_back(TakeMemoryRanOut(evaluator));
        break;
      case Step::kRemoveWhitespace:
        evaluator->RemoveWhitespace();
        observed.stagesRanOut.push_back(TakeMemoryRanOut(evaluator));
        break;
      case Step::kTokenize:
        evaluator->Tokenize();
        observed.stagesRanOut.push_back(TakeMemoryRanOut(evaluator));
        break;
      case Step::kConvert:
        evaluator->ConvertToPostfix();
        observed.stagesRanOut.push_back(TakeMemoryRanOut(evaluator));
        break;
      case Step::kInfixText:
        observed.infixTexts.push_back(
            Check(evaluator->GetInfixText(), expected.infixText, evaluator));
        break;
      case Step::kPostfixText:
        observed.postfixTexts.push_back(
            Check(evaluator->GetPostfixText(), expected.postfixText, evaluator));
        break;
      case Step::kEvaluate: {
        const double value = evaluator->Evaluate();
        observed.values.push_back({value, TakeMemoryRanOut(evaluator)});
        break;
      }
    }
  }
}

// Each text was the right one or empty when it was handed out, and empty when
// the text could not be copied: nothing of an earlier expression passes for
// it. Each still reads the same: a text stays valid and unchanged until the
// next Reset, also one handed out empty because memory ran out and written by
// a later call. A text of which no shortage was said is the right one, and
// one of which it was said is empty.
void ExpectTextsRightOrEmpty(const std::vector<HandedOut>& texts, const std::string& right,
                             bool textLost, const std::string& at) {
  for (const HandedOut& handedOut : texts) {
    EXPECT_TRUE(handedOut.empty || (handedOut.right && !textLost))
        << at << ": handed out neither the right text nor an empty one";
    EXPECT_TRUE(handedOut.ranOut ? handedOut.empty : handedOut.right)
        << at << ": "
        << (handedOut.ranOut ? "a shortage said of a text given"
                             : "no shortage said of a text that is not right");
    const std::string& then = handedOut.right ? right : std::string();
    EXPECT_EQ(handedOut.text, then) << at << ": changed after it was handed out, with no Reset";
  }
}

// The value is NaN only when the text could not be copied, or when the value
// itself needs the heap for its stacks: exactly the NaN of which a shortage is
// said.
void ExpectValuesRightOrNaN(const std::vector<GivenValue>& values, double right, bool textLost,
                            bool valueNeedsHeap, const std::string& at) {
  for (const GivenValue& given : values) {
    if (textLost) {
      EXPECT_TRUE(std::isnan(given.value)) << at << ": a value for a text that could not be copied";
    } else {
      EXPECT_TRUE(SameDouble(given.value, right) || (valueNeedsHeap && std::isnan(given.value)))
          << at << ": " << given.value;
    }
    EXPECT_TRUE(given.ranOut ? std::isnan(given.value) : SameDouble(given.value, right))
        << at << ": " << given.value << (given.ranOut ? " with" : " without") << " a shortage said";
  }
}

// A shortage is said of SetExpression exactly when it lost the text, and
// never of a stage called alone, which gives no answer.
void ExpectShortagesSaidOfTheCalls(const Observed& observed, bool textLost, const std::string& at) {
  for (bool ranOut : observed.setsRanOut) EXPECT_EQ(ranOut, textLost) << at << ": SetExpression";
  for (bool ranOut : observed.stagesRanOut) EXPECT_FALSE(ranOut) << at << ": a stage alone";
}

// Once memory is back, a stage that was abandoned runs again: infix is the
// infix text asked for then. The text is gone only when it could not be
// copied, and then gives no texts and NaN.
void ExpectRecovery(IExpressionEvaluator* evaluator, const std::string& infix, const Results& right,
                    bool refusedAny, const std::string& at) {
  if (infix.empty()) {
    EXPECT_TRUE(refusedAny) << at;
    EXPECT_STREQ(evaluator->GetPostfixText(), "") << at;
    EXPECT_TRUE(std::isnan(evaluator->Evaluate())) << at;
    return;
  }
  EXPECT_EQ(infix, right.infixText) << at;
  EXPECT_EQ(evaluator->GetPostfixText(), right.postfixText) << at;
  EXPECT_TRUE(SameDouble(evaluator->Evaluate(), right.value)) << at;
}

void ExpectResults(IExpressionEvaluator* evaluator, const char* text, const Results& right,
                   const std::string& at) {
  evaluator->SetExpression(text);
  EXPECT_EQ(evaluator->GetInfixText(), right.infixText) << at;
  EXPECT_EQ(evaluator->GetPostfixText(), right.postfixText) << at;
  EXPECT_TRUE(SameDouble(evaluator->Evaluate(), right.value)) << at;
}

constexpr char kEarlierText[] = "5-1";
constexpr char kNextText[] = "1+2*3";

// Whether the value of text needs any memory: TovrelExpr holds the stacks of
// the one pass alone, which everyday texts keep inline.
bool ValueNeedsHeap(const std::string& text) {
  FailurePlan noMemory(FailurePlan::Kind::kFromTheNthOn, 1);
  const allocation_control::ScopedGate gate(noMemory);
  TovrelExpr(text.c_str());
  return noMemory.RefusedAny();
}

struct Setting {
  // Memory that runs out at one allocation, or from one on.
  FailurePlan::Kind kind;
  // Each run reuses an object that holds the tokens of an earlier expression.
  bool reused;
};

class EvaluatorOutOfMemoryTest : public testing::TestWithParam<Setting> {
 protected:
  void CheckRun(FailurePlan& plan, const Sequence& sequence, const std::string& text,
                const Results& expected, bool valueNeedsHeap, const Results& next,
                const std::string& where) {
    const LONG objectsBefore = ObjectCount();
    const int failuresBefore = RecordedFailures();
    const std::size_t bytesBefore = allocation_control::LiveBytes();
    {
      IExpressionEvaluator* evaluator = NewEvaluator();
      ASSERT_NE(evaluator, nullptr) << where;
      if (GetParam().reused) ResultsOf(evaluator, kEarlierText);
      Observed observed;
      observed.infixTexts.reserve(sequence.steps.size());
      observed.postfixTexts.reserve(sequence.steps.size());
      observed.values.reserve(sequence.steps.size());
      observed.setsRanOut.reserve(sequence.steps.size());
      observed.stagesRanOut.reserve(sequence.steps.size());
      {
        allocation_control::ScopedGate gate(plan);
        RunSequence(evaluator, sequence, text, expected, observed);
      }
      const std::string at = where + ", allocation " + std::to_string(plan.Failing());
      // Every text here has tokens, and so an infix text once memory is back,
      // unless it could not be copied.
      const std::string infix = evaluator->GetInfixText();
      const bool textLost = infix.empty();
      ExpectTextsRightOrEmpty(observed.infixTexts, expected.infixText, textLost, at);
      ExpectTextsRightOrEmpty(observed.postfixTexts, expected.postfixText, textLost, at);
      ExpectValuesRightOrNaN(observed.values, expected.value, textLost, valueNeedsHeap, at);
      ExpectShortagesSaidOfTheCalls(observed, textLost, at);
      ExpectRecovery(evaluator, infix, expected, plan.RefusedAny(), at);
      ExpectResults(evaluator, kNextText, next, at);
      EXPECT_EQ(evaluator->Release(), 0u);
    }
    EXPECT_EQ(ObjectCount(), objectsBefore) << where;
    if (RecordedFailures() != failuresBefore) return;
    EXPECT_EQ(allocation_control::LiveBytes(), bytesBefore)
        << where << ", allocation " << plan.Failing() << ": something was left allocated";
  }
};

TEST_P(EvaluatorOutOfMemoryTest, EveryCallCopesAndTheObjectRecovers) {
  IExpressionEvaluator* reference = NewEvaluator();
  ASSERT_NE(reference, nullptr);
  const Results next = ResultsOf(reference, kNextText);

  for (const std::string& text : OutOfMemoryTexts()) {
    if (text.empty()) continue;
    const Results expected = ResultsOf(reference, text);
    ASSERT_FALSE(expected.infixText.empty()) << Shown(text);
    const bool valueNeedsHeap = ValueNeedsHeap(text);
    for (const Sequence& sequence : kSequences) {
      const std::string where = Shown(text) + ", " + sequence.name;
      const std::size_t failedRuns =
          ForEveryFailingAllocation(GetParam().kind, [&](FailurePlan& plan) {
            CheckRun(plan, sequence, text, expected, valueNeedsHeap, next, where);
          });
      EXPECT_GT(failedRuns, 0u) << where;
    }
  }
  reference->Release();
}

INSTANTIATE_TEST_SUITE_P(OneOrAllFreshOrReused, EvaluatorOutOfMemoryTest,
                         testing::Values(Setting{FailurePlan::Kind::kOnlyTheNth, false},
                                         Setting{FailurePlan::Kind::kOnlyTheNth, true},
                                         Setting{FailurePlan::Kind::kFromTheNthOn, false},
                                         Setting{FailurePlan::Kind::kFromTheNthOn, true}),
                         [](const testing::TestParamInfo<Setting>& info) {
                           return std::string(info.param.kind == FailurePlan::Kind::kOnlyTheNth
                                                  ? "OneFails"
                                                  : "AllFailFromOneOn") +
                                  (info.param.reused ? "Reused" : "Fresh");
                         });

// Derived, so that every stage runs through the interface's slots.
class ChainEvaluator : public ExpressionEvaluator {};

// The value, and whether a shortage was said of it, when the texts may have
// cost one.
GivenValue ValueOf(ExpressionEvaluator& evaluator) {
  evaluator.TakeMemoryRanOut();
  const double value = evaluator.Evaluate();
  return {value, evaluator.TakeMemoryRanOut()};
}

GivenValue DerivedTextsFirst(const char* text, FailurePlan& plan) {
  ChainEvaluator evaluator;
  evaluator.SetExpression(text);
  const allocation_control::ScopedGate gate(plan);
  evaluator.GetInfixText();
  evaluator.GetPostfixText();
  return ValueOf(evaluator);
}

GivenValue DerivedValueFirst(const char* text, FailurePlan& plan) {
  ChainEvaluator evaluator;
  evaluator.SetExpression(text);
  const allocation_control::ScopedGate gate(plan);
  return ValueOf(evaluator);
}

// Evaluated in one pass, the text's tokens are owed: after the Reset, the
// conversion builds them from the text.
GivenValue AfterAReset(const char* text, FailurePlan& plan) {
  ExpressionEvaluator evaluator;
  evaluator.SetExpression(text);
  evaluator.Evaluate();
  evaluator.Reset();
  const allocation_control::ScopedGate gate(plan);
  return ValueOf(evaluator);
}

// With memory gone for good from any allocation on, once the text is set, a
// list that cannot be built costs its text and never the value, which needs no
// heap for these texts, and no shortage is said of it: when the stages run
// through the slots of a derived class, and when the conversion after a Reset
// builds the tokens owed.
TEST(EvaluatorOutOfMemoryTest, AListThatCannotBeBuiltCostsItsTextNotTheValue) {
  const struct {
    const char* name;
    GivenValue (*run)(const char* text, FailurePlan& plan);
  } kWays[] = {
      {"a derived class, texts first", DerivedTextsFirst},
      {"a derived class, value first", DerivedValueFirst},
      {"after a Reset", AfterAReset},
  };
  for (const std::string& text : OutOfMemoryTexts()) {
    if (text.empty() || ValueNeedsHeap(text)) continue;
    const double right = TovrelExpr(text.c_str());
    for (const auto& way : kWays) {
      const std::size_t failedRuns =
          ForEveryFailingAllocation(FailurePlan::Kind::kFromTheNthOn, [&](FailurePlan& plan) {
            const GivenValue given = way.run(text.c_str(), plan);
            EXPECT_TRUE(SameDouble(given.value, right) && !given.ranOut)
                << Shown(text) << ", " << way.name << ", allocation " << plan.Failing() << ": "
                << given.value << (given.ranOut ? ", a shortage said" : "");
          });
      EXPECT_GT(failedRuns, 0u) << Shown(text) << ", " << way.name;
    }
  }
}

}  // namespace
}  // namespace mirvane
