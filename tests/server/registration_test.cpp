// Registration and unregistration over the in-memory registry, when every
// registry call succeeds.
#include <string>
#include <vector>

#include "component_entries.h"
#include "mirvane.h"
#include "registry_fixture.h"

namespace mirvane {
namespace {

using registry_test::Contents;
using registry_test::RegistryCall;
using registry_test::RegistryContents;

std::vector<std::string> PathsOfCalls(RegistryFunction function) {
  std::vector<std::string> paths;
  for (const RegistryCall& call : registry_test::Calls()) {
    if (call.function == function) paths.push_back(call.keyPath);
  }
  return paths;
}

std::string Describe(const RegistryCall& call) {
  switch (call.function) {
    case RegistryFunction::CreateKey:
      return "create " + call.keyPath;
    case RegistryFunction::SetValueA:
      return "set " + call.keyPath;
    case RegistryFunction::SetValueW:
      return "set wide " + call.keyPath;
    case RegistryFunction::CloseKey:
      return "close " + call.keyPath;
    default:
      return "other " + call.keyPath;
  }
}

// Things that others put into the registry, which registration and
// unregistration of this component must leave as they are.
void AddOthersEntries() {
  registry_test::AddStringValue("CLSID\\{00000300-0000-0000-C000-000000000046}", "", "StdOleLink");
  registry_test::AddStringValue("CLSID\\{00000300-0000-0000-C000-000000000046}\\InprocServer32", "",
                                "ole32.dll");
  registry_test::AddStringValue("txtfile\\shell\\open\\command", "", "notepad.exe %1");
  registry_test::AddStringValue("Expression.Other", "", "Another component");
}

// What a user or another installer added under the component's own keys.
void AddToComponentKeys() {
  registry_test::AddStringValue(kClassKey + "\\InprocServer32", "ThreadingModel", "Both");
  registry_test::AddKey(kClassKey +
                        "\\Implemented Categories\\{62C8FE65-4EBB-45E7-B440-6E39B2CDBF29}");
  registry_test::AddStringValue("Expression.Tovrel\\CurVer\\Deep\\Deeper\\Deepest", "Note", "x");
  registry_test::AddKey("Expression.Tovrel.1\\shell\\open");
  registry_test::AddKey(kClassKey + "\\" + std::string(255, 'k'));
}

TEST_F(RegistryTest, RegisteringWritesTheNineEntriesAndNothingElse) {
  EXPECT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(Contents(), RegisteredContents(ProgramPath()));
}

TEST_F(RegistryTest, RegisteringWritesEachEntryInTurnAndClosesItsKey) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  std::vector<std::string> expected;
  for (const ComponentEntry& entry : ComponentEntries(ProgramPath())) {
    expected.push_back("create " + entry.keyPath);
    expected.push_back(std::string(entry.value.wide ? "set wide " : "set ") + entry.keyPath);
    expected.push_back("close " + entry.keyPath);
  }
  std::vector<std::string> calls;
  for (const RegistryCall& call : registry_test::Calls()) calls.push_back(Describe(call));
  EXPECT_EQ(calls, expected);
}

TEST_F(RegistryTest, RegisteringTwiceLeavesTheSameEntries) {
  EXPECT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(Contents(), RegisteredContents(ProgramPath()));
}

TEST_F(RegistryTest, RegisteringOverwritesOurDefaultsAndKeepsEverythingElse) {
  AddOthersEntries();
  registry_test::AddStringValue(kClassKey + "\\InprocServer32", "", "C:\\Old\\Mirvane.dll");
  registry_test::AddStringValue(kClassKey + "\\InprocServer32", "ThreadingModel", "Both");
  registry_test::AddStringValue("Expression.Tovrel\\CurVer", "", "Expression.Tovrel.0");
  RegistryContents expected = Contents();
  for (const auto& key : RegisteredContents(ProgramPath())) {
    for (const auto& value : key.second) expected[key.first][value.first] = value.second;
  }

  EXPECT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(Contents(), expected);
}

TEST_F(RegistryTest, UnregisteringRemovesTheThreeTreesWithAllAddedToThem) {
  AddOthersEntries();
  const RegistryContents others = Contents();
  ASSERT_EQ(DllRegisterServer(), S_OK);
  AddToComponentKeys();

  EXPECT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(Contents(), others);
}

TEST_F(RegistryTest, UnregisteringRemovesDepthFirstAskingAlwaysForTheFirstSubkey) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  AddToComponentKeys();

  ASSERT_EQ(DllUnregisterServer(), S_OK);
  for (const RegistryCall& call : registry_test::Calls()) {
    if (call.function == RegistryFunction::EnumKey) {
      EXPECT_EQ(call.index, 0u) << call.keyPath;
    }
  }
  const std::string longName(255, 'k');
  const std::vector<std::string> expected = {
      kClassKey + "\\Implemented Categories\\{62C8FE65-4EBB-45E7-B440-6E39B2CDBF29}",
      kClassKey + "\\Implemented Categories",
      kClassKey + "\\InprocServer32",
      kClassKey + "\\" + longName,
      kClassKey + "\\ProgID",
      kClassKey + "\\VersionIndependentProgID",
      kClassKey,
      "Expression.Tovrel\\CLSID",
      "Expression.Tovrel\\CurVer\\Deep\\Deeper\\Deepest",
      "Expression.Tovrel\\CurVer\\Deep\\Deeper",
      "Expression.Tovrel\\CurVer\\Deep",
      "Expression.Tovrel\\CurVer",
      "Expression.Tovrel",
      "Expression.Tovrel.1\\CLSID",
      "Expression.Tovrel.1\\shell\\open",
      "Expression.Tovrel.1\\shell",
      "Expression.Tovrel.1",
  };
  EXPECT_EQ(PathsOfCalls(RegistryFunction::DeleteKey), expected);
}

TEST_F(RegistryTest, UnregisteringWhatIsNotThereSucceedsAndChangesNothing) {
  AddOthersEntries();
  const RegistryContents others = Contents();
  EXPECT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(Contents(), others);
  EXPECT_TRUE(PathsOfCalls(RegistryFunction::DeleteKey).empty());
}

TEST_F(RegistryTest, UnregisteringTwiceSucceedsBothTimes) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(Contents(), RegistryContents({{"CLSID", {}}}));
}

}  // namespace
}  // namespace mirvane
