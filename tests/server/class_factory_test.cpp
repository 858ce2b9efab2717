// SPDX-License-Identifier: MIT
// The class factory and the two COM entry points, as COM drives them.
#include <gtest/gtest.h>

#include "allocation_control.h"
#include "com_objects.h"
#include "expression_evaluator.h"
#include "failure_plan.h"
#include "mirvane.h"
#include "module_counts.h"

namespace mirvane {
namespace {

// Asks DllGetClassObject for factories, has them create evaluators, and checks result codes,
// reference counts and the out pointer at each step. Live bytes and the object count are read
// before the work and compared afterwards, so a leak shows as a difference. The fixture gives its
// tests one factory with a single reference, and TearDown requires that they leave exactly that
// one. The out pointer starts at kUntouched because a refused interface sets it to null, while the
// other failures leave it as it was.
const CLSID kOtherClsid = {
    0x11CBF7B7, 0x67EE, 0x49C3, {0x9D, 0x16, 0x14, 0xA9, 0x6F, 0x32, 0xCD, 0x48}};
const IID kOtherIid = {
    0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Stands in for an out pointer that must not be written.
int untouched;
void* const kUntouched = &untouched;

class ClassFactoryTest : public ::testing::Test {
 protected:
  // Both baselines are read before NewFactory, so that the factory's own memory counts among what
  // has to be gone in TearDown.
  void SetUp() override {
    bytesBefore = allocation_control::LiveBytes();
    objectsBefore = ObjectCount();
    factory = NewFactory();
    ASSERT_NE(factory, nullptr);
  }

  // Release must come first: the factory's block is still live until its last reference goes, and
  // the byte comparison would fail. A result other than 0 means that the test body kept a
  // reference too many.
  void TearDown() override {
    EXPECT_EQ(factory->Release(), 0u);
    EXPECT_EQ(ObjectCount(), objectsBefore);
    EXPECT_EQ(allocation_control::LiveBytes(), bytesBefore);
  }

  IClassFactory* factory = nullptr;
  std::size_t bytesBefore = 0;
  LONG objectsBefore = 0;
};

TEST(DllGetClassObjectTest, RefusesEveryOtherClassWithoutWriting) {
  const std::size_t bytesBefore = allocation_control::LiveBytes();
  // kOtherClsid differs from the registered class id only in its last byte, 48 against 47, so a
  // comparison that stopped short of the end would be caught.
  for (const CLSID& clsid : {kOtherClsid, IID_IExpressionEvaluator, IID_IUnknown}) {
    void* out = kUntouched;
    EXPECT_EQ(DllGetClassObject(clsid, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, kUntouched);
  }
  EXPECT_EQ(allocation_control::LiveBytes(), bytesBefore);
}

TEST(DllGetClassObjectTest, GivesANewFactoryWithOneReferenceForEachCall) {
  const std::size_t bytesBefore = allocation_control::LiveBytes();
  for (const IID& iid : {IID_IClassFactory, IID_IUnknown}) {
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(DllGetClassObject(CLSID_ExpressionTovrel, iid, &first), S_OK);
    ASSERT_EQ(DllGetClassObject(CLSID_ExpressionTovrel, iid, &second), S_OK);
    // Both factories are still held here, so two addresses mean two objects and not one block used
    // twice.
    EXPECT_NE(first, second);
    for (void* factory : {first, second}) {
      IUnknown* unknown = static_cast<IUnknown*>(factory);
      // The counts 2, 1, 0 show that the factory came with exactly one reference, and the last
      // Release destroys it.
      EXPECT_EQ(unknown->AddRef(), 2u);
      EXPECT_EQ(unknown->Release(), 1u);
      EXPECT_EQ(unknown->Release(), 0u);
    }
  }
  EXPECT_EQ(allocation_control::LiveBytes(), bytesBefore);
}

TEST(DllGetClassObjectTest, RefusesOtherInterfacesAndLeavesNoFactory) {
  const std::size_t bytesBefore = allocation_control::LiveBytes();
  for (const IID& iid : {IID_IExpressionEvaluator, kOtherIid}) {
    void* out = kUntouched;
    EXPECT_EQ(DllGetClassObject(CLSID_ExpressionTovrel, iid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(allocation_control::LiveBytes(), bytesBefore);
}

TEST(DllGetClassObjectTest, ReportsExhaustedMemoryWithoutWriting) {
  void* out = kUntouched;
  EXPECT_EQ(WithFirstAllocationFailing(
                [&] { return DllGetClassObject(CLSID_ExpressionTovrel, IID_IClassFactory, &out); }),
            E_OUTOFMEMORY);
  EXPECT_EQ(out, kUntouched);
}

TEST(DllGetClassObjectTest, RefusesANullOutPointerAndAllocatesNothing) {
  const std::size_t bytesBefore = allocation_control::LiveBytes();
  EXPECT_EQ(DllGetClassObject(CLSID_ExpressionTovrel, IID_IClassFactory, nullptr), E_POINTER);
  // The null check wins over the class check: this class is unknown too, yet the result is
  // E_POINTER and not CLASS_E_CLASSNOTAVAILABLE.
  EXPECT_EQ(DllGetClassObject(kOtherClsid, IID_IClassFactory, nullptr), E_POINTER);
  EXPECT_EQ(allocation_control::LiveBytes(), bytesBefore);
}

TEST_F(ClassFactoryTest, AnswersForUnknownAndClassFactoryOnly) {
  void* unknown = nullptr;
  ASSERT_EQ(factory->QueryInterface(IID_IUnknown, &unknown), S_OK);
  EXPECT_EQ(unknown, factory);
  // Gives back the reference that QueryInterface added, from 2 to the fixture's 1.
  EXPECT_EQ(factory->Release(), 1u);
  for (const IID& iid : {IID_IExpressionEvaluator, kOtherIid}) {
    void* out = kUntouched;
    EXPECT_EQ(factory->QueryInterface(iid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
  // Had a refused query kept a reference, AddRef would give more than 2 here.
  EXPECT_EQ(factory->AddRef(), 2u);
  EXPECT_EQ(factory->Release(), 1u);
}

TEST_F(ClassFactoryTest, RefusesAggregationWithoutWriting) {
  void* out = kUntouched;
  // The factory serves as the outer object only because it is a non-null IUnknown. IID_IUnknown is
  // the interface that COM requires when aggregating, so the refusal can come from the outer
  // object alone.
  EXPECT_EQ(factory->CreateInstance(factory, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, kUntouched);
}

TEST_F(ClassFactoryTest, DestroysTheNewObjectWhenItsInterfaceIsRefused) {
  for (const IID& iid : {IID_IClassFactory, kOtherIid}) {
    void* out = kUntouched;
    EXPECT_EQ(factory->CreateInstance(nullptr, iid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ObjectCount(), objectsBefore);
  }
}

TEST_F(ClassFactoryTest, GivesAWorkingEvaluatorWithOneReference) {
  // The cast below is the same for both interfaces, so it also relies on the factory giving the
  // evaluator's IExpressionEvaluator pointer when asked for IUnknown.
  for (const IID& iid : {IID_IUnknown, IID_IExpressionEvaluator}) {
    void* out = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, iid, &out), S_OK);
    EXPECT_EQ(ObjectCount(), objectsBefore + 1);
    IExpressionEvaluator* evaluator = static_cast<IExpressionEvaluator*>(out);
    evaluator->SetExpression("2*(3+4)");
    EXPECT_EQ(evaluator->Evaluate(), 14.0);
    EXPECT_EQ(evaluator->AddRef(), 2u);
    EXPECT_EQ(evaluator->Release(), 1u);
    EXPECT_EQ(ObjectCount(), objectsBefore + 1);
    EXPECT_EQ(evaluator->Release(), 0u);
    EXPECT_EQ(ObjectCount(), objectsBefore);
  }
}

TEST_F(ClassFactoryTest, ReportsExhaustedMemoryWithoutWriting) {
  void* out = kUntouched;
  EXPECT_EQ(WithFirstAllocationFailing(
                [&] { return factory->CreateInstance(nullptr, IID_IExpressionEvaluator, &out); }),
            E_OUTOFMEMORY);
  EXPECT_EQ(out, kUntouched);
}

TEST_F(ClassFactoryTest, RefusesANullOutPointerAndCreatesNothing) {
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IExpressionEvaluator, nullptr), E_POINTER);
  EXPECT_EQ(ObjectCount(), objectsBefore);
}

TEST_F(ClassFactoryTest, ModuleMayUnloadWhileOnlyAFactoryIsHeld) {
  // The fixture holds a factory at this moment, so factories do not count towards keeping the
  // module loaded.
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(ClassFactoryTest, LiveEvaluatorsHoldTheModule) {
  void* out = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IExpressionEvaluator, &out), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  static_cast<IExpressionEvaluator*>(out)->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
  {
    // TovrelExpr's own evaluator lives in automatic storage and counts alike.
    ExpressionEvaluator local;
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  }
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(ClassFactoryTest, LocksHoldTheModuleUntilEachIsUndone) {
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  // A nonzero BOOL other than TRUE must lock as well. Two locks are now held, so the first unlock
  // leaves one and DllCanUnloadNow still answers S_FALSE.
  EXPECT_EQ(factory->LockServer(2), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

// The answers are those of a signed count tested against zero: the unlock takes it to -1, which
// holds the module, and the lock returns it to 0. The pair must balance, since other tests expect
// S_OK from the same module.
TEST_F(ClassFactoryTest, AnUnlockWithoutALockHoldsTheModuleUntilALockFollows) {
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace mirvane
