// SPDX-License-Identifier: MIT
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

constexpr DWORD kRegBinary = 3;

// RegCreateKeyExA also opens a key that exists, so tests use this to get a handle to keys they
// added by other means. The caller closes the handle.
HKEY Create(const char* path, DWORD* disposition = nullptr) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, disposition),
            ERROR_SUCCESS)
      << path;
  return key;
}

// Hands the status back instead of expecting success, because several tests open keys that must be
// missing.
LONG Open(const char* path, HKEY* key) {
  return RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_ALL_ACCESS, key);
}

// The size includes the terminator, which is stored as part of the value's data.
LONG SetText(HKEY key, const char* name, const std::string& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

std::vector<std::string> Subkeys(HKEY key) {
  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    char name[256];
    // Set again for each key: the call takes the room in the buffer and overwrites it with the
    // length of the name, without its terminator.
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
  RegCloseKey(Create("CLSID\\{X}\\InprocServer32", &disposition));
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  // The other spelling finds the parent that the first call made on its way to InprocServer32. The
  // contents below still show the spelling used at creation.
  RegCloseKey(Create("clsid\\{x}", &disposition));
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(Contents(),
            registry_test::RegistryContents(
                {{"CLSID", {}}, {"CLSID\\{X}", {}}, {"CLSID\\{X}\\InprocServer32", {}}}));
}

TEST_F(RegistryTest, RefusesEmptyAndOverlongKeyNames) {
  // An empty name between two backslashes, a name of 256 characters, and the same long name below
  // a parent that would be valid.
  for (const std::string& path :
       {std::string("CLSID\\\\X"), std::string(256, 'n'), "CLSID\\" + std::string(256, 'n')}) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER)
        << path;
  }
  // Even the valid parent CLSID is absent, so a path is refused as a whole before any part of it
  // is created.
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
  EXPECT_EQ(SetText(key, nullptr, "C:\\\xCE\xA9"), ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, "ThreadingModel", "Apartment"), ERROR_SUCCESS);
  // Replaces the value set just before, as names differing only in case are the same. The data
  // becomes \"Both\" while the name keeps its first spelling.
  EXPECT_EQ(SetText(key, "threadingmodel", "Both"), ERROR_SUCCESS);
  const WCHAR wide[] = {'O', 0x3A9, 0};
  const WCHAR name[] = {'W', 0};
  EXPECT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide), sizeof wide),
            ERROR_SUCCESS);
  const BYTE binary[] = {0x01, 0x80, 0xFF};
  const WCHAR binaryName[] = {'B', 0};
  EXPECT_EQ(RegSetValueExW(key, binaryName, 0, kRegBinary, binary, sizeof binary), ERROR_SUCCESS);
  RegCloseKey(key);
  const registry_test::KeyValues values = Contents()["CLSID\\{X}\\InprocServer32"];
  // Text is held as little-endian UTF-16 whichever call set it: the UTF-8 bytes CE A9 become
  // U+03A9, stored as A9 03, just as the wide call stores it. Binary data keeps its bytes
  // unchanged.
  EXPECT_EQ(values,
            registry_test::KeyValues(
                {{"", StoredValue{REG_SZ, {'C', 0, ':', 0, '\\', 0, 0xA9, 0x03, 0, 0}}},
                 {"ThreadingModel", StoredValue{REG_SZ, {'B', 0, 'o', 0, 't', 0, 'h', 0, 0, 0}}},
                 {"W", StoredValue{REG_SZ, {'O', 0, 0xA9, 0x03, 0, 0}}},
                 {"B", StoredValue{kRegBinary, {0x01, 0x80, 0xFF}}}}));
}

// Windows converts a narrow text from the code page, which is UTF-8 here.
TEST_F(RegistryTest, NarrowValuesMustBeUtf8Texts) {
  HKEY key = Create("K");
  // 0xC3 starts a two-byte sequence, but a zero follows it. The narrow call refuses these bytes
  // under either type.
  const BYTE notUtf8[] = {'a', 0xC3, 0};
  EXPECT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, notUtf8, sizeof notUtf8),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExA(key, nullptr, 0, kRegBinary, notUtf8, sizeof notUtf8),
            ERROR_INVALID_PARAMETER);
  // No data at all is accepted and stored as zero bytes, without even a terminator.
  EXPECT_EQ(RegSetValueExA(key, "Empty", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(Contents(), registry_test::RegistryContents({{"K", {{"Empty", {REG_SZ, {}}}}}}));
}

TEST_F(RegistryTest, QueryingGivesTheSizeAndTypeThenTheBytes) {
  registry_test::AddStringValue("K", "", "ab");
  HKEY key = Create("K");
  DWORD type = 0;
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // \"ab\" and its terminator are three UTF-16 units, hence six bytes.
  EXPECT_EQ(size, 6u);
  BYTE data[8] = {};
  // One byte short: the call reports the six bytes needed and writes nothing, so data[0] is still
  // 0 and not 'a'.
  size = 5;
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(data[0], 0);
  size = sizeof data;
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::vector<BYTE>(data, data + 6), std::vector<BYTE>({'a', 0, 'b', 0, 0, 0}));
  const WCHAR missing[] = {'M', 0};
  EXPECT_EQ(RegQueryValueExW(key, missing, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A buffer without a size is refused, since the call could not know how much room there is.
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, data, nullptr),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryTest, DeletingAValueLeavesTheOthers) {
  registry_test::AddStringValue("K", "", "default");
  registry_test::AddStringValue("K", "Other", "other");
  HKEY key = Create("K");
  EXPECT_EQ(RegDeleteValueA(key, nullptr), ERROR_SUCCESS);
  // A null name and an empty one both mean the default value, which the line before has already
  // deleted.
  EXPECT_EQ(RegDeleteValueA(key, ""), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  EXPECT_EQ(Contents(),
            registry_test::RegistryContents(
                {{"K", {{"Other", {REG_SZ, {'o', 0, 't', 0, 'h', 0, 'e', 0, 'r', 0, 0, 0}}}}}}));
}

// As under Wine: the classes of the current user do not show in
// HKEY_CLASSES_ROOT.
TEST_F(RegistryTest, TheCurrentUsersKeysAreATreeOfTheirOwn) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Classes\\K", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(Open("Software", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Open("K", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(registry_test::KeyExists("HKEY_CURRENT_USER\\Software\\Classes\\K"));
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Classes\\K"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  // Deleting K removes that key alone; the parents made along with it stay.
  EXPECT_EQ(Contents(),
            registry_test::RegistryContents({{"HKEY_CURRENT_USER\\Software", {}},
                                             {"HKEY_CURRENT_USER\\Software\\Classes", {}}}));
  std::vector<std::string> paths;
  for (const registry_test::RegistryCall& call : registry_test::Calls()) {
    paths.push_back(call.keyPath);
  }
  // The log holds closes and failed opens too, in call order. Paths under HKEY_CLASSES_ROOT carry
  // no root name, while those of the current user begin with theirs.
  EXPECT_EQ(paths, std::vector<std::string>({"HKEY_CURRENT_USER\\Software\\Classes\\K",
                                             "HKEY_CURRENT_USER\\Software\\Classes\\K", "Software",
                                             "K", "HKEY_CURRENT_USER\\Software\\Classes\\K",
                                             "HKEY_CURRENT_USER"}));
}

TEST_F(RegistryTest, SubkeysEnumerateInNameOrderWithoutRegardToCase) {
  for (const char* name : {"b", "C", "a", "B2"}) registry_test::AddKey(std::string("K\\") + name);
  HKEY key = Create("K");
  // Comparing raw bytes would put \"B2\" and \"C\" before \"a\"; ignoring case, \"b\" comes first
  // as the shorter of \"b\" and \"B2\".
  EXPECT_EQ(Subkeys(key), std::vector<std::string>({"a", "b", "B2", "C"}));
  RegCloseKey(key);
}

TEST_F(RegistryTest, EnumeratingNeedsRoomForTheTerminator) {
  registry_test::AddKey("K\\abcde");
  HKEY key = Create("K");
  char name[8];
  // Five characters fit the name but not its terminator. Six is just enough, and the length that
  // comes back is five again.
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
  // Child still holds Grandchild, so it has to be deleted from the bottom up. A value, such as the
  // one in Grandchild, does not stop a deletion.
  EXPECT_EQ(RegDeleteKeyA(key, "Child"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(key, "Missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(key, "Child\\Grandchild"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "Child"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(Contents(), registry_test::RegistryContents({{"K", {}}}));
}

TEST_F(RegistryTest, AHandleOutlivesItsDeletedKeyUntilClosed) {
  HKEY child = Create("K\\Child");
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "K\\Child"), ERROR_SUCCESS);
  // The handle is still valid but its key is gone, so writing fails and does not bring the key
  // back. Closing works once, and after that the handle is unknown.
  EXPECT_EQ(SetText(child, nullptr, "late"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Contents(), registry_test::RegistryContents({{"K", {}}}));
}

TEST_F(RegistryTest, PlannedFailuresHitExactlyTheCallsNamed) {
  // Starting with the second CreateKey call, two calls fail: B and C. The close of A in between
  // does not count, as the plan names one function.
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
  for (const registry_test::RegistryCall& call : registry_test::Calls()) {
    if (call.result != ERROR_SUCCESS) refused.push_back(call.keyPath);
  }
  EXPECT_EQ(refused, std::vector<std::string>({"B", "C"}));
}

}  // namespace
}  // namespace mirvane
