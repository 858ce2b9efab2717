#include "component_entries.h"

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "utf16.h"

namespace mirvane {

const std::string kClassKey = "CLSID\\{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}";

namespace {

const char kClsidText[] = "{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}";

}  // namespace

StoredValue NarrowString(const std::string& text) {
  std::vector<BYTE> data(text.begin(), text.end());
  data.push_back(0);
  return {REG_SZ, data, false};
}

StoredValue WideString(const std::u16string& text) {
  std::vector<BYTE> data((text.size() + 1) * sizeof(char16_t));
  std::memcpy(data.data(), text.c_str(), data.size());
  return {REG_SZ, data, true};
}

std::vector<ComponentEntry> ComponentEntries(const std::u16string& modulePath) {
  return {
      {kClassKey, NarrowString("Expression Tovrel 1.0")},
      {kClassKey + "\\InprocServer32", WideString(modulePath)},
      {kClassKey + "\\ProgID", NarrowString("Expression.Tovrel.1")},
      {kClassKey + "\\VersionIndependentProgID", NarrowString("Expression.Tovrel")},
      {"Expression.Tovrel", NarrowString("Expression Tovrel 1.0")},
      {"Expression.Tovrel\\CLSID", NarrowString(kClsidText)},
      {"Expression.Tovrel\\CurVer", NarrowString("Expression.Tovrel.1")},
      {"Expression.Tovrel.1", NarrowString("Expression Tovrel 1.0")},
      {"Expression.Tovrel.1\\CLSID", NarrowString(kClsidText)},
  };
}

registry_test::RegistryContents RegisteredContents(const std::u16string& modulePath) {
  registry_test::RegistryContents contents{{"CLSID", {}}};
  for (const ComponentEntry& entry : ComponentEntries(modulePath)) {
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
