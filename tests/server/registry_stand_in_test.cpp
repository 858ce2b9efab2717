// The in-memory registry behaves as the Windows registry does for the calls
// that registration makes.
#include <string>
#include <vector>

#include "registry.h"
#include "registry_fixture.h"

namespace mirvane {
namespace {

using registry_test::Contents;
using registry_test::FailCalls;

// Drives the registry calls that registration uses against the in-memory registry, and checks both
// the status of a call and the tree it leaves. The tests build keys through Create or the
// fixture's helpers, act through an open handle, and then compare Contents(), a map from the full
// key path to its values, with the whole expected tree. An unwanted key or value therefore fails a
// test as surely as a lost one. Create reports a failure without ending the test, and the caller
// closes the handle that it returns.
HKEY Create(const char* path, DWORD* disposition = nullptr) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, disposition),
            ERROR_SUCCESS)
      << path;
  return key;
}

LONG Open(const char* path, HKEY* key) {
  return RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_ALL_ACCESS, key);
}

// The size passed on includes the terminating zero, so "Both" is stored as five bytes.
LONG SetText(HKEY key, const char* name, const std::string& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

std::vector<std::string> Subkeys(HKEY key) {
  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    char name[256];
    // The call reads this as the room in name and overwrites it with the length found, so it is
    // set afresh for each index.
    DWORD length = sizeof name;
    const LONG status =
        RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) return names;
    EXPECT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(length, std::string(name).size());
    names.push_back(name);
  }
}

TEST_F(RegistryTest, CreatingMakesMissingParentsAndOpensWhatExists) {
  DWORD disposition = 0;
  // One call makes three keys, since both parents are missing.
  RegCloseKey(Create("CLSID\\{X}\\InprocServer32", &disposition));
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  // The path names a parent that was made only in passing and differs from it in case. It must be
  // opened, and the spelling of the first creation stays.
  RegCloseKey(Create("clsid\\{x}", &disposition));
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(Contents(),
            registry_test::RegistryContents(
                {{"CLSID", {}}, {"CLSID\\{X}", {}}, {"CLSID\\{X}\\InprocServer32", {}}}));
}

TEST_F(RegistryTest, RefusesEmptyAndOverlongKeyNames) {
  // An empty name between two backslashes, a name of 256 characters, and the same long name below
  // a valid parent.
  for (const std::string& path :
       {std::string("CLSID\\\\X"), std::string(256, 'n'), "CLSID\\" + std::string(256, 'n')}) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER)
        << path;
  }
  // The third path starts with a usable CLSID, so an empty registry shows that a refused path
  // leaves not even its valid parents behind.
  EXPECT_TRUE(Contents().empty());
}

TEST_F(RegistryTest, OpeningFindsKeysWithoutRegardToCase) {
  registry_test::AddKey("Expression.Tovrel\\CurVer");
  HKEY key = nullptr;
  ASSERT_EQ(Open("EXPRESSION.tovrel\\curver", &key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(Open("Expression.Tovrel\\CLSID", &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ValuesKeepTheirBytesTypeAndNameWithoutRegardToCase) {
  HKEY key = Create("CLSID\\{X}\\InprocServer32");
  EXPECT_EQ(SetText(key, nullptr, "C:\\Mirvane.dll"), ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, "ThreadingModel", "Apartment"), ERROR_SUCCESS);
  // Replaces the data of ThreadingModel instead of adding a second value; the name keeps its first
  // spelling.
  EXPECT_EQ(SetText(key, "threadingmodel", "Both"), ERROR_SUCCESS);
  // A character outside ASCII, so that a conversion to narrow text on the way in would change the
  // stored bytes.
  const WCHAR wide[] = {'O', 0x3A9, 0};
  const WCHAR name[] = {'W', 0};
  EXPECT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide), sizeof wide),
            ERROR_SUCCESS);
  RegCloseKey(key);
  const registry_test::KeyValues values = Contents()["CLSID\\{X}\\InprocServer32"];
  const std::vector<BYTE> wideBytes(reinterpret_cast<const BYTE*>(wide),
                                    reinterpret_cast<const BYTE*>(wide) + sizeof wide);
  // The value set with a null name appears under the empty name. The last member is true only for
  // the value set through the wide call, whose bytes are kept as given.
  EXPECT_EQ(values, registry_test::KeyValues(
                        {{"", StoredValue{REG_SZ,
                                          {'C', ':', '\\', 'M', 'i', 'r', 'v', 'a', 'n', 'e', '.',
                                           'd', 'l', 'l', 0},
                                          false}},
                         {"ThreadingModel", StoredValue{REG_SZ, {'B', 'o', 't', 'h', 0}, false}},
                         {"W", StoredValue{REG_SZ, wideBytes, true}}}));
}

TEST_F(RegistryTest, SubkeysEnumerateInNameOrderWithoutRegardToCase) {
  // Added out of order, with names that tell the two orders apart: by character code they would
  // come as B2, C, a, b.
  for (const char* name : {"b", "C", "a", "B2"}) registry_test::AddKey(std::string("K\\") + name);
  HKEY key = Create("K");
  EXPECT_EQ(Subkeys(key), std::vector<std::string>({"a", "b", "B2", "C"}));
  RegCloseKey(key);
}

TEST_F(RegistryTest, EnumeratingNeedsRoomForTheTerminator) {
  registry_test::AddKey("K\\abcde");
  HKEY key = Create("K");
  char name[8];
  // Five characters fit the name but not its terminator. With room for six the call succeeds and
  // reports five, the terminator left out.
  DWORD length = 5;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  length = 6;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_STREQ(name, "abcde");
  EXPECT_EQ(length, 5u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, DeletesOnlyKeysWithoutSubkeys) {
  registry_test::AddStringValue("K\\Child\\Grandchild", "", "value");
  HKEY key = Create("K");
  EXPECT_EQ(RegDeleteKeyA(key, "Child"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(key, "Missing"), ERROR_FILE_NOT_FOUND);
  // Grandchild holds a value, which does not stand in the way of deletion; only subkeys do. Once
  // it is gone, Child can go too.
  EXPECT_EQ(RegDeleteKeyA(key, "Child\\Grandchild"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "Child"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(Contents(), registry_test::RegistryContents({{"K", {}}}));
}

TEST_F(RegistryTest, AHandleOutlivesItsDeletedKeyUntilClosed) {
  HKEY child = Create("K\\Child");
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "K\\Child"), ERROR_SUCCESS);
  // The handle is still known but its key is gone, so writing gives an error of its own, not that
  // of an invalid handle. Closing works once, and only then is the handle invalid.
  EXPECT_EQ(SetText(child, nullptr, "late"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Contents(), registry_test::RegistryContents({{"K", {}}}));
}

TEST_F(RegistryTest, PlannedFailuresHitExactlyTheCallsNamed) {
  // Starts at the second call and lasts for two, so B and C are refused while A and D succeed.
  FailCalls(RegistryFunction::CreateKey, ERROR_ACCESS_DENIED, 2, 2);
  std::vector<LONG> results;
  for (const char* path : {"A", "B", "C", "D"}) {
    HKEY key = nullptr;
    results.push_back(RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_ALL_ACCESS, nullptr, &key, nullptr));
    if (results.back() == ERROR_SUCCESS) RegCloseKey(key);
  }
  EXPECT_EQ(results, std::vector<LONG>(
                         {ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED, ERROR_SUCCESS}));
  EXPECT_EQ(Contents(), registry_test::RegistryContents({{"A", {}}, {"D", {}}}));
  std::vector<std::string> refused;
  // Refused calls are recorded as well, with the path they asked for.
  for (const registry_test::RegistryCall& call : registry_test::Calls()) {
    if (call.result != ERROR_SUCCESS) refused.push_back(call.keyPath);
  }
  EXPECT_EQ(refused, std::vector<std::string>({"B", "C"}));
}

}  // namespace
}  // namespace mirvane
