// SPDX-License-Identifier: MIT
#include "component_entries.h"

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "utf16.h"

namespace mirvane {

// Builds the registry contents that the registration tests compare against, for either root of
// classes. ComponentEntries lists the values in writing order, and RegisteredContents turns that
// list into a whole registry by adding the parent keys that registration had to create. The keys,
// names and texts are literals here, so a change to what registration writes has to be repeated in
// this list.
const std::string kClassKey = "CLSID\\{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}";
const std::string kClsidText = "{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}";
const std::string kAllUsersRoot;
const std::string kCurrentUserRoot = "HKEY_CURRENT_USER\\Software\\Classes";

// An empty root adds no backslash: "CLSID" stays "CLSID".
std::string Below(const std::string& root, const std::string& path) {
  return root.empty() ? path : root + "\\" + path;
}

// The size is in bytes and includes the terminator, which c_str() supplies: "ab" gives (2 + 1) * 2
// = 6 bytes.
StoredValue StringValue(const std::u16string& text) {
  std::vector<BYTE> data((text.size() + 1) * sizeof(char16_t));
  std::memcpy(data.data(), text.c_str(), data.size());
  return {REG_SZ, data};
}

namespace {

// Copies char by char, which is right for ASCII only; UTF-8 text needs Utf8ToUtf16.
std::u16string Widened(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

ComponentEntry Narrow(const std::string& root, const std::string& keyPath,
                      const std::string& text) {
  return {Below(root, keyPath), StringValue(Widened(text)), false};
}

}  // namespace

// Only the module path is marked as set wide, since it alone may hold characters outside ASCII.
std::vector<ComponentEntry> ComponentEntries(const std::u16string& modulePath,
                                             const std::string& root) {
  return {
      Narrow(root, kClassKey, "Expression Tovrel 1.0"),
      {Below(root, kClassKey + "\\InprocServer32"), StringValue(modulePath), true},
      Narrow(root, kClassKey + "\\ProgID", "Expression.Tovrel.1"),
      Narrow(root, kClassKey + "\\VersionIndependentProgID", "Expression.Tovrel"),
      Narrow(root, "Expression.Tovrel", "Expression Tovrel 1.0"),
      Narrow(root, "Expression.Tovrel\\CLSID", kClsidText),
      Narrow(root, "Expression.Tovrel\\CurVer", "Expression.Tovrel.1"),
      Narrow(root, "Expression.Tovrel.1", "Expression Tovrel 1.0"),
      Narrow(root, "Expression.Tovrel.1\\CLSID", kClsidText),
  };
}

// Besides the entries, the keys above the class key that were missing.
registry_test::RegistryContents RegisteredContents(const std::u16string& modulePath,
                                                   const std::string& root) {
  registry_test::RegistryContents contents{{Below(root, "CLSID"), {}}};
  if (root == kCurrentUserRoot) {
    contents["HKEY_CURRENT_USER\\Software"] = {};
    contents[kCurrentUserRoot] = {};
  }
  for (const ComponentEntry& entry : ComponentEntries(modulePath, root)) {
    // The empty name is the key's default value; indexing creates the key when it is not there
    // yet.
    contents[entry.keyPath][""] = entry.value;
  }
  return contents;
}

std::u16string ProgramPath() {
  std::u16string path;
  EXPECT_TRUE(Utf8ToUtf16(std::filesystem::canonical("/proc/self/exe").string(), path));
  return path;
}

}  // namespace mirvane
