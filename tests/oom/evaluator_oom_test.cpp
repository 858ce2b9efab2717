// SPDX-License-Identifier: MIT
// A COM-created evaluator when memory runs out inside its calls: each text is
// the right one or empty, each value the right one or NaN; once memory is back,
// a stage that was abandoned runs again, and the next SetExpression works.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "allocation_control.h"
#include "com_objects.h"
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
// allocating, since the plan is in force.
struct HandedOut {
  const char* text;
  bool right;
  bool earlier;
  bool empty;
};

struct Observed {
  std::vector<HandedOut> infixTexts;
  std::vector<HandedOut> postfixTexts;
  std::vector<double> values;
};

struct Expected {
  Results right;
  Results earlier;
};

HandedOut Check(const char* text, const std::string& right, const std::string& earlier) {
  return {text, std::strcmp(text, right.c_str()) == 0, std::strcmp(text, earlier.c_str()) == 0,
          *text == '\0'};
}

void RunSequence(IExpressionEvaluator* evaluator, const Sequence& sequence, const std::string& text,
                 const Expected& expected, Observed& observed) {
  for (Step step : sequence.steps) {
    switch (step) {
      case Step::kSet:
        evaluator->SetExpression(text.c_str());
        break;
      case Step::kRemoveWhitespace:
        evaluator->RemoveWhitespace();
        break;
      case Step::kTokenize:
        evaluator->Tokenize();
        break;
      case Step::kConvert:
        evaluator->ConvertToPostfix();
        break;
      case Step::kInfixText:
        observed.infixTexts.push_back(
            Check(evaluator->GetInfixText(), expected.right.infixText, expected.earlier.infixText));
        break;
      case Step::kPostfixText:
        observed.postfixTexts.push_back(Check(
            evaluator->GetPostfixText(), expected.right.postfixText, expected.earlier.postfixText));
        break;
      case Step::kEvaluate:
        observed.values.push_back(evaluator->Evaluate());
        break;
    }
  }
}

// Each text was the right one or empty when it was handed out (or, after a
// text that could not be copied, the earlier expression's postfix text, as
// after Reset), and still reads the same: a text stays valid and unchanged
// until the next Reset, also one handed out empty because memory ran out and
// written by a later call.
void ExpectTextsRightOrEmpty(const std::vector<HandedOut>& texts, const std::string& right,
                             const std::string& earlier, bool earlierAllowed,
                             const std::string& at) {
  for (const HandedOut& handedOut : texts) {
    const bool earlierSeen = earlierAllowed && handedOut.earlier;
    EXPECT_TRUE(handedOut.right || earlierSeen || handedOut.empty)
        << at << ": handed out neither the right text nor an empty one";
    const std::string& then = handedOut.right ? right : earlierSeen ? earlier : std::string();
    EXPECT_EQ(handedOut.text, then) << at << ": changed after it was handed out, with no Reset";
  }
}

// A text that could not be copied is gone; a stage that was abandoned runs again.
void ExpectRecovery(IExpressionEvaluator* evaluator, const Results& right, bool refusedAny,
                    const std::string& at) {
  const std::string infix = evaluator->GetInfixText();
  if (infix.empty()) {
    EXPECT_TRUE(refusedAny) << at;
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

class EvaluatorOutOfMemoryTest : public testing::TestWithParam<bool> {
 protected:
  // With a parameter of true, each run reuses an object that holds the tokens of
  // an earlier expression, which a text that could not be copied leaves in view.
  bool Reused() const { return GetParam(); }

  void CheckRun(FailurePlan& plan, const Sequence& sequence, const std::string& text,
                const Expected& expected, const Results& next, const std::string& where) {
    const LONG objectsBefore = ObjectCount();
    const int failuresBefore = RecordedFailures();
    const std::size_t bytesBefore = allocation_control::LiveBytes();
    {
      IExpressionEvaluator* evaluator = NewEvaluator();
      ASSERT_NE(evaluator, nullptr) << where;
      if (Reused()) ResultsOf(evaluator, kEarlierText);
      Observed observed;
      observed.infixTexts.reserve(sequence.steps.size());
      observed.postfixTexts.reserve(sequence.steps.size());
      observed.values.reserve(sequence.steps.size());
      {
        allocation_control::ScopedGate gate(plan);
        RunSequence(evaluator, sequence, text, expected, observed);
      }
      const std::string at = where + ", allocation " + std::to_string(plan.Failing());
      ExpectTextsRightOrEmpty(observed.infixTexts, expected.right.infixText, "", false, at);
      ExpectTextsRightOrEmpty(observed.postfixTexts, expected.right.postfixText,
                              expected.earlier.postfixText, Reused(), at);
      for (double value : observed.values) {
        EXPECT_TRUE(SameDouble(value, expected.right.value) || std::isnan(value))
            << at << ": " << value;
      }
      ExpectRecovery(evaluator, expected.right, plan.RefusedAny(), at);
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
  const Results earlier = ResultsOf(reference, kEarlierText);
  const Results next = ResultsOf(reference, kNextText);

  for (const std::string& text : OutOfMemoryTexts()) {
    if (text.empty()) continue;
    const Expected expected{ResultsOf(reference, text), earlier};
    ASSERT_FALSE(expected.right.infixText.empty()) << Shown(text);
    for (const Sequence& sequence : kSequences) {
      const std::string where = Shown(text) + ", " + sequence.name;
      const std::size_t failedRuns = ForEveryFailingAllocation(
          FailurePlan::Kind::kOnlyTheNth,
          [&](FailurePlan& plan) { CheckRun(plan, sequence, text, expected, next, where); });
      EXPECT_GT(failedRuns, 0u) << where;
    }
  }
  reference->Release();
}

INSTANTIATE_TEST_SUITE_P(FreshOrReused, EvaluatorOutOfMemoryTest, testing::Bool());

}  // namespace
}  // namespace mirvane
