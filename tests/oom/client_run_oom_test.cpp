// SPDX-License-Identifier: MIT
// A whole client run, from DllGetClassObject to the last Release, with memory
// running out at each of its allocations in turn: every step either works or
// reports exhausted memory by its own means, and nothing is left behind.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "allocation_control.h"
#include "failure_plan.h"
#include "mirvane.h"
#include "module_counts.h"

namespace mirvane {
namespace {

// What the run saw, gathered under the plan and judged after it.
struct ClientRun {
  // Both statuses start as S_OK, so a run that stops at the class object still passes the check on
  // the instance status; objectMade is what tells whether the later results mean anything.
  HRESULT classObject = S_OK;
  HRESULT instance = S_OK;
  bool objectMade = false;
  bool infixRightOrEmpty = true;
  bool postfixRightOrEmpty = true;
  double value = 0.0;
  ULONG lastRelease = 0;
};

constexpr char kText[] = "2*(3+4)";

// Runs under the plan, so it records results and asserts nothing. It returns at the first step
// that fails, and by then it has released what it obtained.
ClientRun RunClient() {
  ClientRun run;
  void* factory = nullptr;
  run.classObject = DllGetClassObject(CLSID_ExpressionTovrel, IID_IClassFactory, &factory);
  if (run.classObject != S_OK) return run;
  void* object = nullptr;
  run.instance = static_cast<IClassFactory*>(factory)->CreateInstance(
      nullptr, IID_IExpressionEvaluator, &object);
  // Released before the instance status is looked at, so the factory is given back whether or not
  // CreateInstance worked.
  static_cast<IClassFactory*>(factory)->Release();
  if (run.instance != S_OK) return run;
  run.objectMade = true;
  auto* evaluator = static_cast<IExpressionEvaluator*>(object);
  evaluator->SetExpression(kText);
  const char* infix = evaluator->GetInfixText();
  // strcmp reads the evaluator's own text in place. A std::string copy would make allocations that
  // the plan counts and could refuse.
  run.infixRightOrEmpty = std::strcmp(infix, "[2] * ( [3] + [4] )") == 0 || *infix == '\0';
  const char* postfix = evaluator->GetPostfixText();
  run.postfixRightOrEmpty = std::strcmp(postfix, "[2] [3] [4] + *") == 0 || *postfix == '\0';
  run.value = evaluator->Evaluate();
  run.lastRelease = evaluator->Release();
  return run;
}

TEST(ClientRunOutOfMemoryTest, EveryStepWorksOrReportsItAndNothingIsLeft) {
  for (FailurePlan::Kind kind :
       {FailurePlan::Kind::kOnlyTheNth, FailurePlan::Kind::kFromTheNthOn}) {
    const std::size_t failedRuns = ForEveryFailingAllocation(kind, [](FailurePlan& plan) {
      const LONG objectsBefore = ObjectCount();
      const std::size_t bytesBefore = allocation_control::LiveBytes();
      ClientRun run;
      {
        allocation_control::ScopedGate gate(plan);
        run = RunClient();
      }
      // Read before the expectations, because a failure message may itself allocate and spoil the
      // comparison.
      const std::size_t bytesAfter = allocation_control::LiveBytes();
      EXPECT_TRUE(run.classObject == S_OK || run.classObject == E_OUTOFMEMORY)
          << "allocation " << plan.Failing();
      EXPECT_TRUE(run.instance == S_OK || run.instance == E_OUTOFMEMORY)
          << "allocation " << plan.Failing();
      if (run.objectMade) {
        EXPECT_TRUE(run.infixRightOrEmpty) << "allocation " << plan.Failing();
        EXPECT_TRUE(run.postfixRightOrEmpty) << "allocation " << plan.Failing();
        // 2*(3+4) is exactly 14 in a double, so plain equality is enough; NaN is how Evaluate
        // reports that memory ran out.
        EXPECT_TRUE(run.value == 14.0 || std::isnan(run.value)) << "allocation " << plan.Failing();
        EXPECT_EQ(run.lastRelease, 0u);
      }
      EXPECT_EQ(ObjectCount(), objectsBefore);
      EXPECT_EQ(bytesAfter, bytesBefore) << "allocation " << plan.Failing();
    });
    // Guards against a loop that passes without testing much: at least three allocations must have
    // been made to fail under each kind of plan.
    EXPECT_GT(failedRuns, 2u) << "fewer allocations than the two objects and the text";
  }
}

}  // namespace
}  // namespace mirvane
