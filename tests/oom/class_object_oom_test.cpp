// SPDX-License-Identifier: MIT
// DllGetClassObject and CreateInstance when the storage of their object cannot
// be had: E_OUTOFMEMORY, the caller's pointer untouched, nothing counted or held.
#include <gtest/gtest.h>

#include "allocation_control.h"
#include "com_objects.h"
#include "failure_plan.h"
#include "mirvane.h"
#include "module_counts.h"

namespace mirvane {
namespace {

// Runs each COM entry point again and again while a FailurePlan refuses one of its allocations,
// and compares the result, the caller's pointer, ObjectCount and LiveBytes with their state before
// the call. Runs in which nothing was refused must succeed as usual, so one lambda checks both
// outcomes. The order inside it matters: baseline, call under the gate, object count, Release,
// byte count, and only then the expectations.
struct Outcome {
  HRESULT result;
  void* pointer;
  LONG objectsDuring;
};

// What a caller's pointer holds before the call, so that a write shows.
int sentinelTarget = 0;
void* const kSentinel = &sentinelTarget;

// The call receives the address for the pointer; objectsOnSuccess is how far ObjectCount must rise
// while the object it returned is alive.
template <typename Call>
void ExpectOutOfMemoryOrSuccess(Call call, LONG objectsOnSuccess) {
  const std::size_t failedRuns =
      ForEveryFailingAllocation(FailurePlan::Kind::kOnlyTheNth, [&](FailurePlan& plan) {
        const LONG objectsBefore = ObjectCount();
        const std::size_t bytesBefore = allocation_control::LiveBytes();
        Outcome outcome{S_OK, kSentinel, 0};
        {
          // The gate covers the call alone, so Release and the expectations run after it has
          // ended.
          allocation_control::ScopedGate gate(plan);
          outcome.result = call(&outcome.pointer);
        }
        outcome.objectsDuring = ObjectCount();
        // On failure the pointer should still be the sentinel, which is no COM object, so only a
        // success is released.
        if (outcome.result == S_OK) static_cast<IUnknown*>(outcome.pointer)->Release();
        // Read before the expectations, so that memory they use for messages cannot enter the
        // figure.
        const std::size_t bytesAfter = allocation_control::LiveBytes();

        if (plan.RefusedAny()) {
          EXPECT_EQ(outcome.result, E_OUTOFMEMORY) << "allocation " << plan.Failing();
          EXPECT_EQ(outcome.pointer, kSentinel) << "allocation " << plan.Failing();
          EXPECT_EQ(outcome.objectsDuring, objectsBefore);
        } else {
          EXPECT_EQ(outcome.result, S_OK);
          EXPECT_NE(outcome.pointer, kSentinel);
          EXPECT_EQ(outcome.objectsDuring, objectsBefore + objectsOnSuccess);
        }
        EXPECT_EQ(ObjectCount(), objectsBefore);
        EXPECT_EQ(bytesAfter, bytesBefore) << "allocation " << plan.Failing();
      });
  // Without at least one refused allocation the out-of-memory branch would never have been tested.
  EXPECT_GT(failedRuns, 0u);
}

TEST(ClassObjectOutOfMemoryTest, DllGetClassObjectReportsItWithoutWritingThePointer) {
  for (const IID* iid : {&IID_IClassFactory, &IID_IUnknown}) {
    // The 0 says that a class object does not raise ObjectCount; its memory must still come back
    // after Release.
    ExpectOutOfMemoryOrSuccess(
        [&](void** ppv) { return DllGetClassObject(CLSID_ExpressionTovrel, *iid, ppv); }, 0);
  }
}

TEST(ClassObjectOutOfMemoryTest, CreateInstanceReportsItWithoutWritingThePointer) {
  // Created outside the gate, so the factory's own storage is not refused and is already part of
  // each baseline.
  IClassFactory* factory = NewFactory();
  ASSERT_NE(factory, nullptr);
  for (const IID* iid : {&IID_IExpressionEvaluator, &IID_IUnknown}) {
    ExpectOutOfMemoryOrSuccess(
        [&](void** ppv) { return factory->CreateInstance(nullptr, *iid, ppv); }, 1);
  }
  factory->Release();
}

TEST(ClassObjectOutOfMemoryTest, AnUnsupportedInterfaceStillCostsNothing) {
  IClassFactory* factory = NewFactory();
  ASSERT_NE(factory, nullptr);
  const std::size_t failedRuns =
      ForEveryFailingAllocation(FailurePlan::Kind::kOnlyTheNth, [&](FailurePlan& plan) {
        const LONG objectsBefore = ObjectCount();
        const std::size_t bytesBefore = allocation_control::LiveBytes();
        void* pointer = kSentinel;
        HRESULT result;
        {
          allocation_control::ScopedGate gate(plan);
          // The created object does not offer IClassFactory, so even with enough memory this call
          // has to fail.
          result = factory->CreateInstance(nullptr, IID_IClassFactory, &pointer);
        }
        const std::size_t bytesAfter = allocation_control::LiveBytes();
        // A refused allocation takes precedence over the unsupported interface and leaves the
        // pointer alone; E_NOINTERFACE sets it to null.
        if (plan.RefusedAny()) {
          EXPECT_EQ(result, E_OUTOFMEMORY);
          EXPECT_EQ(pointer, kSentinel);
        } else {
          EXPECT_EQ(result, E_NOINTERFACE);
          EXPECT_EQ(pointer, nullptr);
        }
        // No pointer was handed out, so CreateInstance itself must have given up whatever it
        // built.
        EXPECT_EQ(ObjectCount(), objectsBefore);
        EXPECT_EQ(bytesAfter, bytesBefore);
      });
  EXPECT_GT(failedRuns, 0u);
  factory->Release();
}

}  // namespace
}  // namespace mirvane
