// SPDX-License-Identifier: MIT
// Registration and unregistration when registry calls fail: a registration
// stops at the first entry that fails and takes back what it wrote; an
// unregistration still attempts every tree; both report the failure.
#include <cstddef>
#include <string>
#include <vector>

#include "component_entries.h"
#include "failure_plan.h"
#include "mirvane.h"
#include "registrars.h"
#include "registration.h"
#include "registry_fixture.h"

namespace mirvane {
namespace {

using registry_test::Contents;
using registry_test::FailCalls;
using registry_test::RegistryCall;
using registry_test::RegistryContents;

std::size_t CountCalls(RegistryFunction function) {
  std::size_t count = 0;
  for (const RegistryCall& call : registry_test::Calls()) count += call.function == function;
  return count;
}

std::string LastCreated() {
  std::string path;
  for (const RegistryCall& call : registry_test::Calls()) {
    if (call.function == RegistryFunction::CreateKey) path = call.keyPath;
  }
  return path;
}

RegistryContents WithoutKeys(RegistryContents contents, const std::vector<std::string>& removed) {
  for (const std::string& keyPath : removed) contents.erase(keyPath);
  return contents;
}

struct EntryFailure {
  RegistryFunction function;
  unsigned call;      // which call of the function fails, from 1
  std::size_t entry;  // the entry it belongs to, from 0
};

class EntryFailureTest : public RegistryTest, public ::testing::WithParamInterface<EntryFailure> {};

// The value's call of each entry: the module path is the one wide value.
TEST_P(EntryFailureTest, LeavesNothingAndWritesNoLaterEntry) {
  const EntryFailure failure = GetParam();
  FailCalls(failure.function, ERROR_ACCESS_DENIED, failure.call, 1);
  EXPECT_EQ(DllRegisterServer(), SELFREG_E_CLASS);
  EXPECT_TRUE(Contents().empty());
  EXPECT_EQ(LastCreated(), ComponentEntries(ProgramPath())[failure.entry].keyPath);
}

INSTANTIATE_TEST_SUITE_P(EachEntry, EntryFailureTest,
                         ::testing::Values(EntryFailure{RegistryFunction::SetValueA, 1, 0},
                                           EntryFailure{RegistryFunction::SetValueW, 1, 1},
                                           EntryFailure{RegistryFunction::SetValueA, 2, 2},
                                           EntryFailure{RegistryFunction::SetValueA, 3, 3},
                                           EntryFailure{RegistryFunction::SetValueA, 4, 4},
                                           EntryFailure{RegistryFunction::SetValueA, 5, 5},
                                           EntryFailure{RegistryFunction::SetValueA, 6, 6},
                                           EntryFailure{RegistryFunction::SetValueA, 7, 7},
                                           EntryFailure{RegistryFunction::SetValueA, 8, 8}));

TEST_F(RegistryTest, RegisteringWithoutRightsStopsAtTheFirstKey) {
  FailCalls(RegistryFunction::CreateKey, ERROR_ACCESS_DENIED);
  EXPECT_EQ(DllRegisterServer(), SELFREG_E_CLASS);
  EXPECT_EQ(CountCalls(RegistryFunction::CreateKey), 1u);
  EXPECT_TRUE(Contents().empty());
}

TEST_F(RegistryTest, AModulePathThatCannotBeReadStopsRegistrationBeforeItStarts) {
  int notAModule;
  EXPECT_EQ(RegisterServer(ModuleComponent(), kClassesRoot, &notAModule), SELFREG_E_CLASS);
  EXPECT_EQ(RegisterServer(ModuleComponent(), kCurrentUserClasses, &notAModule), SELFREG_E_CLASS);
  EXPECT_TRUE(registry_test::Calls().empty());
}

// The first allocation of either entry point is the CLSID's text, which
// StringFromCLSID takes from the task allocator.
TEST_F(RegistryTest, WithoutTheClsidTextNothingIsWrittenOrRemoved) {
  for (const Registrar& registrar : {kAllUsers, kCurrentUser}) {
    registry_test::ResetRegistry();
    EXPECT_EQ(WithFirstAllocationFailing(registrar.Register), SELFREG_E_CLASS) << registrar;
    EXPECT_TRUE(registry_test::Calls().empty()) << registrar;

    ASSERT_EQ(registrar.Register(), S_OK);
    const RegistryContents registered = Contents();
    EXPECT_EQ(WithFirstAllocationFailing(registrar.Unregister), SELFREG_E_CLASS) << registrar;
    EXPECT_EQ(Contents(), registered) << registrar;
  }
  registry_test::ResetRegistry();
}

// The last entry's value fails, and then the removal of its key: the key
// above it cannot go either, and everything else is still taken back. A later
// registration writes over what stays, and unregistration then removes it
// (but for the CLSID key, which Windows always has).
TEST_F(RegistryTest, AFailureWhileTakingBackIsPassedOver) {
  FailCalls(RegistryFunction::SetValueA, ERROR_ACCESS_DENIED, 8, 1);
  FailCalls(RegistryFunction::DeleteKey, ERROR_ACCESS_DENIED, 1, 1);
  EXPECT_EQ(DllRegisterServer(), SELFREG_E_CLASS);
  EXPECT_EQ(Contents(), RegistryContents(
                            {{"Expression.Tovrel.1", {{"", StringValue(u"Expression Tovrel 1.0")}}},
                             {"Expression.Tovrel.1\\CLSID", {}}}));
  EXPECT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(Contents(), RegisteredContents(ProgramPath()));
  EXPECT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(Contents(), RegistryContents({{"CLSID", {}}}));
}

TEST_F(RegistryTest, UnregisteringWithoutRightsFailsAfterTryingEveryTree) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  const RegistryContents registered = Contents();
  FailCalls(RegistryFunction::OpenKey, ERROR_ACCESS_DENIED);
  EXPECT_EQ(DllUnregisterServer(), SELFREG_E_CLASS);
  EXPECT_EQ(CountCalls(RegistryFunction::OpenKey), 3u);
  EXPECT_EQ(Contents(), registered);
}

// A ProgID whose class cannot be told stays; the other one goes.
TEST_F(RegistryTest, AProgIdWhoseClassCannotBeReadStays) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  FailCalls(RegistryFunction::QueryValueW, ERROR_ACCESS_DENIED, 1, 1);
  EXPECT_EQ(DllUnregisterServer(), SELFREG_E_CLASS);
  EXPECT_FALSE(registry_test::KeyExists(kClassKey));
  EXPECT_TRUE(registry_test::KeyExists("Expression.Tovrel\\CurVer"));
  EXPECT_FALSE(registry_test::KeyExists("Expression.Tovrel.1"));
}

// The class key's children go in name order; the second of them fails.
TEST_F(RegistryTest, AChildThatCannotBeRemovedKeepsItsAncestorsAndLaterSiblings) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  FailCalls(RegistryFunction::DeleteKey, ERROR_ACCESS_DENIED, 2, 1);
  EXPECT_EQ(DllUnregisterServer(), SELFREG_E_CLASS);
  EXPECT_EQ(Contents(), WithoutKeys(RegisteredContents(ProgramPath()),
                                    {kClassKey + "\\InprocServer32", "Expression.Tovrel",
                                     "Expression.Tovrel\\CLSID", "Expression.Tovrel\\CurVer",
                                     "Expression.Tovrel.1", "Expression.Tovrel.1\\CLSID"}));
}

// A child that is listed and then not found leaves its tree in place, which
// must not count as a tree that was never there.
TEST_F(RegistryTest, AChildThatVanishesWhileItsTreeIsRemovedIsReported) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  FailCalls(RegistryFunction::OpenKey, ERROR_FILE_NOT_FOUND, 2, 1);
  EXPECT_EQ(DllUnregisterServer(), SELFREG_E_CLASS);
  EXPECT_TRUE(registry_test::KeyExists(kClassKey));
  EXPECT_FALSE(registry_test::KeyExists("Expression.Tovrel"));
  EXPECT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_FALSE(registry_test::KeyExists(kClassKey));
}

TEST_F(RegistryTest, AKeyWhoseSubkeysCannotBeListedStaysWithThem) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  FailCalls(RegistryFunction::EnumKey, ERROR_ACCESS_DENIED, 1, 1);
  EXPECT_EQ(DllUnregisterServer(), SELFREG_E_CLASS);
  EXPECT_EQ(Contents(), WithoutKeys(RegisteredContents(ProgramPath()),
                                    {"Expression.Tovrel", "Expression.Tovrel\\CLSID",
                                     "Expression.Tovrel\\CurVer", "Expression.Tovrel.1",
                                     "Expression.Tovrel.1\\CLSID"}));
}

}  // namespace
}  // namespace mirvane
