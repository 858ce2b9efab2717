// SPDX-License-Identifier: MIT
// The registration of a class with a type library, which only the Windows
// builds' MirvaneAutomation.dll has, over the in-memory registry: the same
// code as Mirvane.dll's, driven by another description. Its entries, a named
// value set where Mirvane.dll's removes one, all or nothing when any call
// fails, and the removal of this system's file of the library alone while
// another system's is registered.
#include <map>
#include <string>
#include <vector>

#include "component_entries.h"
#include "mirvane.h"
#include "registration.h"
#include "registration_table.h"
#include "registry_fixture.h"

namespace mirvane {
namespace {

using registry_test::AddStringValue;
using registry_test::Contents;
using registry_test::RegistryContents;

constexpr MirvaneGUID kClsid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0, 0, 0, 0, 0, 1}};
constexpr MirvaneGUID kLibid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0, 0, 0, 0, 0, 2}};
constexpr MirvaneGUID kIid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0, 0, 0, 0, 0, 3}};

const InterfaceDescription kInterfaces[] = {{&kIid, "ITest"}};
const TypeLibraryDescription kLibrary{&kLibid, "1.0", "Test Library", kInterfaces, 1};

HRESULT NoObject(REFIID, void** ppv) noexcept {
  *ppv = nullptr;
  return E_NOINTERFACE;
}

const ComponentDescription kComponent{&kClsid,     "Test 1.0", "Test.Class", "Test.Class.1",
                                      "Apartment", &kLibrary,  NoObject};

const std::string kClass = "CLSID\\{11111111-2222-3333-4444-000000000001}";
const std::string kLibidText = "{11111111-2222-3333-4444-000000000002}";
const std::string kVersion = "TypeLib\\" + kLibidText + "\\1.0";
const std::string kInterface = "Interface\\{11111111-2222-3333-4444-000000000003}";

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Everything registration writes into a registry that held nothing.
RegistryContents Expected(const std::u16string& path, const std::u16string& folder) {
  const StoredValue clsid = StringValue(u"{11111111-2222-3333-4444-000000000001}");
  const StoredValue libid = StringValue(Wide(kLibidText));
  return {
      {"CLSID", {}},
      {kClass, {{"", StringValue(u"Test 1.0")}}},
      {kClass + "\\InprocServer32",
       {{"", StringValue(path)}, {"ThreadingModel", StringValue(u"Apartment")}}},
      {kClass + "\\ProgID", {{"", StringValue(u"Test.Class.1")}}},
      {kClass + "\\VersionIndependentProgID", {{"", StringValue(u"Test.Class")}}},
      {kClass + "\\TypeLib", {{"", libid}}},
      {"Test.Class", {{"", StringValue(u"Test 1.0")}}},
      {"Test.Class\\CLSID", {{"", clsid}}},
      {"Test.Class\\CurVer", {{"", StringValue(u"Test.Class.1")}}},
      {"Test.Class.1", {{"", StringValue(u"Test 1.0")}}},
      {"Test.Class.1\\CLSID", {{"", clsid}}},
      {"TypeLib", {}},
      {"TypeLib\\" + kLibidText, {}},
      {kVersion, {{"", StringValue(u"Test Library")}}},
      {kVersion + "\\0", {}},
      {kVersion + "\\" + kTypeLibraryPlatformKey, {{"", StringValue(path)}}},
      {kVersion + "\\FLAGS", {{"", StringValue(u"0")}}},
      {kVersion + "\\HELPDIR", {{"", StringValue(folder)}}},
      {"Interface", {}},
      {kInterface, {{"", StringValue(u"ITest")}}},
      {kInterface + "\\ProxyStubClsid32",
       {{"", StringValue(u"{00020424-0000-0000-C000-000000000046}")}}},
      {kInterface + "\\TypeLib", {{"", libid}, {"Version", StringValue(u"1.0")}}},
  };
}

std::u16string FolderOf(const std::u16string& path) { return path.substr(0, path.rfind('/') + 1); }

TEST_F(RegistryTest, AClassWithATypeLibraryHasItsKeysAndThoseOfItsInterfaces) {
  const std::u16string path = ProgramPath();
  ASSERT_EQ(RegisterServer(kComponent, kClassesRoot, nullptr), S_OK);
  EXPECT_EQ(Contents(), Expected(path, FolderOf(path)));
  ASSERT_EQ(UnregisterServer(kComponent, kClassesRoot), S_OK);
  EXPECT_EQ(Contents(), RegistryContents({{"CLSID", {}}}));
}

unsigned CallsOf(RegistryFunction function) {
  unsigned count = 0;
  for (const registry_test::RegistryCall& call : registry_test::Calls()) {
    count += call.function == function;
  }
  return count;
}

// The last key that registration creates cannot be: the threading model that
// it replaced on the way is put back.
TEST_F(RegistryTest, AThreadingModelFoundIsReplacedAndPutBackOnFailure) {
  AddStringValue(kClass + "\\InprocServer32", "ThreadingModel", "Both");
  const RegistryContents before = Contents();
  const unsigned setUpCalls = CallsOf(RegistryFunction::CreateKey);
  ASSERT_EQ(RegisterServer(kComponent, kClassesRoot, nullptr), S_OK);
  EXPECT_EQ(Contents()[kClass + "\\InprocServer32"]["ThreadingModel"], StringValue(u"Apartment"));
  const unsigned registrationCalls = CallsOf(RegistryFunction::CreateKey) - setUpCalls;
  registry_test::ResetRegistry();
  AddStringValue(kClass + "\\InprocServer32", "ThreadingModel", "Both");
  registry_test::FailCalls(RegistryFunction::CreateKey, ERROR_ACCESS_DENIED,
                           CallsOf(RegistryFunction::CreateKey) + registrationCalls, 1);
  EXPECT_EQ(RegisterServer(kComponent, kClassesRoot, nullptr), SELFREG_E_CLASS);
  EXPECT_EQ(Contents(), before);
}

// The last key that registration creates cannot be, and then the first key
// that taking back removes cannot go: it stays, with the keys above it, which
// cannot go while it stays, and everything else is taken back. A later
// registration writes over what stays, and unregistration then removes it.
TEST_F(RegistryTest, AFailureWhileTakingBackATypeLibraryIsPassedOver) {
  const unsigned setUpCalls = CallsOf(RegistryFunction::CreateKey);
  ASSERT_EQ(RegisterServer(kComponent, kClassesRoot, nullptr), S_OK);
  const unsigned registrationCalls = CallsOf(RegistryFunction::CreateKey) - setUpCalls;
  registry_test::ResetRegistry();
  registry_test::FailCalls(RegistryFunction::CreateKey, ERROR_ACCESS_DENIED,
                           CallsOf(RegistryFunction::CreateKey) + registrationCalls, 1);
  registry_test::FailCalls(RegistryFunction::DeleteKey, ERROR_ACCESS_DENIED, 1, 1);
  EXPECT_EQ(RegisterServer(kComponent, kClassesRoot, nullptr), SELFREG_E_CLASS);
  EXPECT_EQ(Contents(),
            RegistryContents({{"Interface", {}},
                              {kInterface, {{"", StringValue(u"ITest")}}},
                              {kInterface + "\\ProxyStubClsid32",
                               {{"", StringValue(u"{00020424-0000-0000-C000-000000000046}")}}}}));
  const std::u16string path = ProgramPath();
  ASSERT_EQ(RegisterServer(kComponent, kClassesRoot, nullptr), S_OK);
  EXPECT_EQ(Contents(), Expected(path, FolderOf(path)));
  ASSERT_EQ(UnregisterServer(kComponent, kClassesRoot), S_OK);
  EXPECT_EQ(Contents(), RegistryContents({{"CLSID", {}}}));
}

// Each registry call of a registration made to fail in turn: the registry is
// left as it was, or, when the call did not matter, as registration leaves it,
// and no key is left open. (A failing RegCloseKey leaves its key open by its
// nature, and changes nothing.)
TEST_F(RegistryTest, ATypeLibraryRegistrationThatFailsLeavesNothing) {
  AddStringValue("Interface\\{00000000-0000-0000-0000-000000000009}", "", "theirs");
  const RegistryContents before = Contents();
  ASSERT_EQ(RegisterServer(kComponent, kClassesRoot, nullptr), S_OK);
  const RegistryContents registered = Contents();
  std::map<RegistryFunction, unsigned> counts;
  for (const registry_test::RegistryCall& call : registry_test::Calls()) ++counts[call.function];
  counts.erase(RegistryFunction::CloseKey);
  unsigned failedRegistrations = 0;
  for (const auto& function : counts) {
    for (unsigned number = 1; number <= function.second; ++number) {
      registry_test::ResetRegistry();
      AddStringValue("Interface\\{00000000-0000-0000-0000-000000000009}", "", "theirs");
      registry_test::FailCalls(function.first, ERROR_ACCESS_DENIED, number, 1);
      const HRESULT result = RegisterServer(kComponent, kClassesRoot, nullptr);
      const std::string at = "call " + std::to_string(number) + " of function " +
                             std::to_string(static_cast<int>(function.first));
      EXPECT_EQ(Contents(), result == S_OK ? registered : before) << at;
      EXPECT_EQ(registry_test::OpenHandleCount(), 0u) << at;
      failedRegistrations += result != S_OK;
    }
  }
  EXPECT_GT(failedRegistrations, 30u);
}

// Another system's file of the library, as 64-bit Windows keeps both in one
// key: unregistration takes this system's alone, and leaves the version's key
// with the other's; the library goes with the last of them.
TEST_F(RegistryTest, UnregistrationLeavesTheOtherSystemsLibrary) {
  const std::string other =
      std::string(kTypeLibraryPlatformKey) == "0\\win64" ? "0\\win32" : "0\\win64";
  ASSERT_EQ(RegisterServer(kComponent, kClassesRoot, nullptr), S_OK);
  AddStringValue(kVersion + "\\" + other, "", "C:\\Other\\Test.dll");
  ASSERT_EQ(UnregisterServer(kComponent, kClassesRoot), S_OK);
  EXPECT_TRUE(registry_test::KeyExists(kVersion + "\\" + other));
  EXPECT_TRUE(registry_test::KeyExists(kVersion + "\\FLAGS"));
  EXPECT_FALSE(registry_test::KeyExists(kVersion + "\\" + kTypeLibraryPlatformKey));
  EXPECT_FALSE(registry_test::KeyExists(kInterface));
  EXPECT_FALSE(registry_test::KeyExists(kClass));
  registry_test::RemoveKey(kVersion + "\\" + other);
  ASSERT_EQ(UnregisterServer(kComponent, kClassesRoot), S_OK);
  EXPECT_EQ(Contents(), RegistryContents({{"CLSID", {}}}));
}

}  // namespace
}  // namespace mirvane
