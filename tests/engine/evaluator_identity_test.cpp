// SPDX-License-Identifier: MIT
// The evaluator's COM identity, reference count and the module's object count.
#include <new>

#include <gtest/gtest.h>

#include "expression_evaluator.h"
#include "module_counts.h"

namespace mirvane {
namespace {

// The tests call the evaluator's COM methods directly and check the count that each AddRef and
// Release returns. An evaluator starts with one reference, and the Release that reaches 0 destroys
// it, so a test that uses NewEvaluator must release down to 0 and leave the pointer alone
// afterwards.
ExpressionEvaluator* NewEvaluator() {
  return new (::operator new(sizeof(ExpressionEvaluator))) ExpressionEvaluator;
}

TEST(EvaluatorIdentityTest, AnswersBothInterfacesWithItsOwnAddress) {
  ExpressionEvaluator* evaluator = NewEvaluator();
  void* unknown = nullptr;
  void* expressionInterface = nullptr;
  EXPECT_EQ(evaluator->QueryInterface(IID_IUnknown, &unknown), S_OK);
  EXPECT_EQ(evaluator->QueryInterface(IID_IExpressionEvaluator, &expressionInterface), S_OK);
  EXPECT_EQ(unknown, static_cast<IUnknown*>(evaluator));
  EXPECT_EQ(expressionInterface, unknown);
  // Each successful query added a reference to the first one, so the count stands at 3 here.
  EXPECT_EQ(evaluator->Release(), 2u);
  EXPECT_EQ(evaluator->Release(), 1u);
  EXPECT_EQ(evaluator->Release(), 0u);
}

TEST(EvaluatorIdentityTest, RefusesOtherInterfacesWithoutTouchingTheCount) {
  ExpressionEvaluator* evaluator = NewEvaluator();
  for (const IID& iid : {IID_IClassFactory, CLSID_ExpressionTovrel}) {
    // Not null at the start, so that the null found below must come from the refusal.
    void* pointer = evaluator;
    EXPECT_EQ(evaluator->QueryInterface(iid, &pointer), E_NOINTERFACE);
    EXPECT_EQ(pointer, nullptr);
  }
  // An answer of 2 means that the count was still 1 after both refusals.
  EXPECT_EQ(evaluator->AddRef(), 2u);
  EXPECT_EQ(evaluator->Release(), 1u);
  EXPECT_EQ(evaluator->Release(), 0u);
}

TEST(EvaluatorIdentityTest, NullOutPointerIsRefused) {
  ExpressionEvaluator evaluator;
  EXPECT_EQ(evaluator.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(evaluator.AddRef(), 2u) << "the count was not raised";
}

TEST(EvaluatorIdentityTest, TheLastReleaseDestroysTheObject) {
  // The count covers the whole module, so the test compares with its starting value instead of
  // assuming 0.
  const LONG before = ObjectCount();
  ExpressionEvaluator* evaluator = NewEvaluator();
  EXPECT_EQ(ObjectCount(), before + 1);
  evaluator->SetExpression("1+2");
  EXPECT_EQ(evaluator->Evaluate(), 3.0);
  EXPECT_EQ(evaluator->AddRef(), 2u);
  EXPECT_EQ(evaluator->Release(), 1u);
  // Only the last Release may lower the object count.
  EXPECT_EQ(ObjectCount(), before + 1);
  EXPECT_EQ(evaluator->Release(), 0u);
  EXPECT_EQ(ObjectCount(), before);
}

TEST(ObjectCountTest, CountsObjectsInAutomaticStorageToo) {
  const LONG before = ObjectCount();
  {
    ExpressionEvaluator first;
    ExpressionEvaluator second;
    EXPECT_EQ(ObjectCount(), before + 2);
  }
  // No Release was called: the count follows construction and destruction, not references.
  EXPECT_EQ(ObjectCount(), before);
}

}  // namespace
}  // namespace mirvane
