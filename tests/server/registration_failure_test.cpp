// Registration and unregistration when registry calls fail: every entry and
// every tree is still attempted, and the failure is reported.
#include <cstddef>
#include <string>
#include <vector>

#include "component_entries.h"
#include "failure_plan.h"
#include "mirvane.h"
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

// The registration with one entry's default value missing. Its key stays when
// a later entry lies below it.
RegistryContents ContentsWithoutEntry(std::size_t entry, bool keyRemains) {
  const std::string keyPath = ComponentEntries(ProgramPath())[entry].keyPath;
  RegistryContents contents = RegisteredContents(ProgramPath());
  if (keyRemains) {
    contents[keyPath].clear();
  } else {
    contents.erase(keyPath);
  }
  return contents;
}

RegistryContents WithoutKeys(RegistryContents contents, const std::vector<std::string>& removed) {
  for (const std::string& keyPath : removed) contents.erase(keyPath);
  return contents;
}

struct EntryFailure {
  RegistryFunction function;
  unsigned call;      // which call of the function fails, from 1
  std::size_t entry;  // the entry it belongs to, from 0
  bool keyRemains;
};

class EntryFailureTest : public RegistryTest, public ::testing::WithParamInterface<EntryFailure> {};

TEST_P(EntryFailureTest, WritesTheOtherEntriesAndReportsTheFailure) {
  const EntryFailure failure = GetParam();
  FailCalls(failure.function, ERROR_ACCESS_DENIED, failure.call, 1);
  EXPECT_EQ(DllRegisterServer(), SELFREG_E_CLASS);
  EXPECT_EQ(CountCalls(RegistryFunction::CreateKey), 9u);
  EXPECT_EQ(Contents(), ContentsWithoutEntry(failure.entry, failure.keyRemains));
}

// A key that cannot be created takes its value with it; a value that cannot be
// set leaves its key empty.
INSTANTIATE_TEST_SUITE_P(EachEntry, EntryFailureTest,
                         ::testing::Values(EntryFailure{RegistryFunction::CreateKey, 1, 0, true},
                                           EntryFailure{RegistryFunction::CreateKey, 2, 1, false},
                                           EntryFailure{RegistryFunction::CreateKey, 3, 2, false},
                                           EntryFailure{RegistryFunction::CreateKey, 4, 3, false},
                                           EntryFailure{RegistryFunction::CreateKey, 5, 4, true},
                                           EntryFailure{RegistryFunction::CreateKey, 6, 5, false},
                                           EntryFailure{RegistryFunction::CreateKey, 7, 6, false},
                                           EntryFailure{RegistryFunction::CreateKey, 8, 7, true},
                                           EntryFailure{RegistryFunction::CreateKey, 9, 8, false},
                                           EntryFailure{RegistryFunction::SetValueA, 1, 0, true},
                                           EntryFailure{RegistryFunction::SetValueW, 1, 1, true},
                                           EntryFailure{RegistryFunction::SetValueA, 2, 2, true},
                                           EntryFailure{RegistryFunction::SetValueA, 5, 5, true},
                                           EntryFailure{RegistryFunction::SetValueA, 8, 8, true}));

TEST_F(RegistryTest, RegisteringWithoutRightsFailsAfterTryingEveryEntry) {
  FailCalls(RegistryFunction::CreateKey, ERROR_ACCESS_DENIED);
  EXPECT_EQ(DllRegisterServer(), SELFREG_E_CLASS);
  EXPECT_EQ(CountCalls(RegistryFunction::CreateKey), 9u);
  EXPECT_TRUE(Contents().empty());
}

TEST_F(RegistryTest, AModulePathThatCannotBeReadIsNotWritten) {
  int notAModule;
  EXPECT_EQ(RegisterServer(&notAModule, CLSID_ExpressionTovrel, "Expression Tovrel 1.0",
                           "Expression.Tovrel", "Expression.Tovrel.1"),
            SELFREG_E_CLASS);
  EXPECT_EQ(Contents(), ContentsWithoutEntry(1, false));
  EXPECT_EQ(CountCalls(RegistryFunction::SetValueW), 0u);
}

// The first allocation of either entry point is the CLSID's text, which
// StringFromCLSID takes from the task allocator.
TEST_F(RegistryTest, WithoutTheClsidTextNothingIsWrittenOrRemoved) {
  EXPECT_EQ(WithFirstAllocationFailing(DllRegisterServer), SELFREG_E_CLASS);
  EXPECT_TRUE(registry_test::Calls().empty());

  ASSERT_EQ(DllRegisterServer(), S_OK);
  const RegistryContents registered = Contents();
  EXPECT_EQ(WithFirstAllocationFailing(DllUnregisterServer), SELFREG_E_CLASS);
  EXPECT_EQ(Contents(), registered);
}

TEST_F(RegistryTest, UnregisteringWithoutRightsFailsAfterTryingEveryTree) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  const RegistryContents registered = Contents();
  FailCalls(RegistryFunction::OpenKey, ERROR_ACCESS_DENIED);
  EXPECT_EQ(DllUnregisterServer(), SELFREG_E_CLASS);
  EXPECT_EQ(CountCalls(RegistryFunction::OpenKey), 3u);
  EXPECT_EQ(Contents(), registered);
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
