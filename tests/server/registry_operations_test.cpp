// The three operations beneath registration, at the edges of their buffers.
#include <cstring>
#include <string>
#include <vector>

#include "component_entries.h"
#include "mirvane.h"
#include "registration.h"
#include "registry_fixture.h"

namespace mirvane {
namespace {

using registry_test::Contents;
using registry_test::RegistryCall;

struct ClsidCase {
  GUID clsid;
  const char* text;
};

TEST(FormatClsidTest, GivesTheRegistryFormInUpperCase) {
  const ClsidCase cases[] = {
      {{0x11CBF7B7, 0x67EE, 0x49C3, {0x9D, 0x16, 0x14, 0xA9, 0x6F, 0x32, 0xCD, 0x47}},
       "{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}"},
      {{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
       "{00000000-0000-0000-C000-000000000046}"},
      {{0x0A0B0C0D, 0x0E0F, 0xabcd, {0xef, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd}},
       "{0A0B0C0D-0E0F-ABCD-EF01-23456789ABCD}"},
      {{0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
       "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"},
  };
  for (const ClsidCase& c : cases) {
    char text[39];
    ASSERT_TRUE(FormatClsid(c.clsid, text, sizeof text)) << c.text;
    EXPECT_STREQ(text, c.text);
  }
}

TEST(FormatClsidTest, WritesNothingPastTheLimit) {
  for (std::size_t limit : {1, 10, 38}) {
    char text[48];
    std::memset(text, '#', sizeof text);
    EXPECT_FALSE(FormatClsid(CLSID_ExpressionTovrel, text, limit)) << limit;
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(std::string(text + limit, sizeof text - limit), std::string(sizeof text - limit, '#'))
        << limit;
  }
}

// Names of 255 characters, the most a key name may have.
std::string LongKey(int names) {
  std::string path;
  for (int i = 0; i < names; ++i) path += (i == 0 ? "" : "\\") + std::string(255, 'a' + i);
  return path;
}

TEST_F(RegistryTest, WritesAnEntryWhosePathFillsTheBuffer) {
  const std::string key = LongKey(3) + "\\e";  // 769 characters
  const std::string subkey(253, 's');          // 1023 with the backslash
  EXPECT_TRUE(WriteRegistryEntry(key.c_str(), subkey.c_str(), "value"));
  EXPECT_EQ(Contents()[key + "\\" + subkey][""], NarrowString("value"));
}

TEST_F(RegistryTest, SkipsAnEntryWhosePathDoesNotFit) {
  const std::string key = LongKey(3) + "\\e";
  const std::string subkey(254, 's');  // 1024 characters leave no room for the terminator
  EXPECT_FALSE(WriteRegistryEntry(key.c_str(), subkey.c_str(), "value"));
  EXPECT_TRUE(registry_test::Calls().empty());
}

TEST_F(RegistryTest, WritesTheDefaultValueOfTheKeyWhenNoSubkeyIsNamed) {
  EXPECT_TRUE(WriteRegistryEntry("Expression.Tovrel", nullptr, "Expression Tovrel 1.0"));
  const std::u16string path = u"/opt/Prüfung-Ωmega/libmirvane.so";
  std::vector<WCHAR> wide(path.begin(), path.end());
  wide.push_back(0);
  EXPECT_TRUE(WriteRegistryEntry("Expression.Tovrel", "Path", wide.data()));
  EXPECT_EQ(Contents(), registry_test::RegistryContents(
                            {{"Expression.Tovrel", {{"", NarrowString("Expression Tovrel 1.0")}}},
                             {"Expression.Tovrel\\Path", {{"", WideString(path)}}}}));
}

TEST_F(RegistryTest, DeletingAMissingTreeReportsItAndDeletesNothing) {
  registry_test::AddKey("Expression.Tovrel.2");
  EXPECT_EQ(DeleteRegistryTree(HKEY_CLASSES_ROOT, "Expression.Tovrel"), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(registry_test::KeyExists("Expression.Tovrel.2"));
}

TEST_F(RegistryTest, DeletesATreeBelowAnOpenKeyWithLongestNames) {
  const std::string tree = "CLSID\\{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}";
  registry_test::AddStringValue(tree + "\\" + LongKey(2), "", "deep");
  registry_test::AddKey("CLSID\\{00000300-0000-0000-C000-000000000046}");
  HKEY clsidKey;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_ALL_ACCESS, &clsidKey), ERROR_SUCCESS);
  EXPECT_EQ(DeleteRegistryTree(clsidKey, "{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(clsidKey), ERROR_SUCCESS);
  EXPECT_EQ(Contents(),
            registry_test::RegistryContents(
                {{"CLSID", {}}, {"CLSID\\{00000300-0000-0000-C000-000000000046}", {}}}));
}

}  // namespace
}  // namespace mirvane
