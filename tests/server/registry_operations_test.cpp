// SPDX-License-Identifier: MIT
// The operations beneath registration: at the edges of their buffers, and
// taking an entry back over what was found before it was written.
#include <cstring>
#include <string>
#include <vector>

#include "component_entries.h"
#include "mirvane.h"
#include "registration.h"
#include "registry_entry.h"
#include "registry_fixture.h"

namespace mirvane {
namespace {

using registry_test::Contents;
using registry_test::RegistryCall;

// The text is the exact form that FormatClsid must give, with braces, hyphens and leading zeros.
struct ClsidCase {
  GUID clsid;
  const char* text;
};

TEST(FormatClsidTest, GivesTheRegistryFormInUpperCase) {
  // The zeros of the second case and the 0A0B0C0D of the third fail if a field is not padded to
  // its full width. The last eight bytes are split two and six: 0xef, 0x01 give EF01, and the rest
  // follow the hyphen.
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
    // An exact fit: 32 digits, 4 hyphens and 2 braces make 38 characters, and the terminator is
    // the 39th.
    char text[39];
    ASSERT_TRUE(FormatClsid(c.clsid, text, sizeof text)) << c.text;
    EXPECT_STREQ(text, c.text);
  }
}

TEST(FormatClsidTest, WritesNothingPastTheLimit) {
  // A limit of 1 has room for the terminator alone; 38 has room for the whole text but not for its
  // terminator, so it must fail too.
  for (std::size_t limit : {1, 10, 38}) {
    // The buffer is longer than the largest limit, so that a write past the limit lands on a '#'
    // and shows. With a limit of 38, the last 10 characters are compared.
    char text[48];
    std::memset(text, '#', sizeof text);
    EXPECT_FALSE(FormatClsid(CLSID_ExpressionTovrel, text, limit)) << limit;
    // A failed call still ends the text at its start, so a caller finds an empty string rather
    // than part of a CLSID.
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(std::string(text + limit, sizeof text - limit), std::string(sizeof text - limit, '#'))
        << limit;
  }
}

// Names of 255 characters, the most a key name may have.
std::string LongKey(int names) {
  std::string path;
  // Each name repeats its own letter, a, b, c, so the levels differ. The path is 256 * names - 1
  // characters long: 767 for three names.
  for (int i = 0; i < names; ++i) path += (i == 0 ? "" : "\\") + std::string(255, 'a' + i);
  return path;
}

TEST_F(RegistryTest, WritesAnEntryWhosePathFillsTheBufferAndTakesItBack) {
  // 767 characters, 3 for "\e\" and 253 make 1023, which with the terminator fill 1024.
  const std::string path = LongKey(3) + "\\e\\" + std::string(253, 's');  // 1023 characters
  EntryChange change;
  EXPECT_TRUE(WriteRegistryEntry(HKEY_CLASSES_ROOT, path.c_str(), "value", change));
  EXPECT_EQ(Contents()[path][""], StringValue(u"value"));
  // Each key on the path counts as an entry of its own: three long ones, "e" and the last. The
  // write created them, so taking it back must remove all five.
  EXPECT_EQ(Contents().size(), 5u);
  EXPECT_TRUE(UndoRegistryEntry(HKEY_CLASSES_ROOT, path.c_str(), change));
  EXPECT_TRUE(Contents().empty());
}

TEST_F(RegistryTest, SkipsAnEntryWhosePathDoesNotFit) {
  const std::string path = LongKey(3) + "\\e\\" + std::string(254, 's');  // no room for the end
  EntryChange change;
  EXPECT_FALSE(WriteRegistryEntry(HKEY_CLASSES_ROOT, path.c_str(), "value", change));
  // The length is checked before the first registry call, so no upper part of the path is created
  // and left behind.
  EXPECT_TRUE(registry_test::Calls().empty());
}

TEST_F(RegistryTest, WritesNarrowAndWideTextsAsTheyAre) {
  EntryChange narrow;
  EXPECT_TRUE(
      WriteRegistryEntry(HKEY_CLASSES_ROOT, "Expression.Tovrel", "Expression Tovrel 1.0", narrow));
  const std::u16string path = u"/opt/Prüfung-Ωmega/libmirvane.so";
  // The text is copied unit by unit into WCHARs, and the terminator is added by hand because the
  // iterators stop before it.
  std::vector<WCHAR> wide(path.begin(), path.end());
  wide.push_back(0);
  EntryChange wideChange;
  EXPECT_TRUE(
      WriteRegistryEntry(HKEY_CLASSES_ROOT, "Expression.Tovrel\\Path", wide.data(), wideChange));
  // Both texts read back as UTF-16, whichever overload wrote them. Comparing the whole contents
  // also shows that writing the subkey left its parent's default value alone.
  EXPECT_EQ(Contents(), registry_test::RegistryContents(
                            {{"Expression.Tovrel", {{"", StringValue(u"Expression Tovrel 1.0")}}},
                             {"Expression.Tovrel\\Path", {{"", StringValue(path)}}}}));
}

// What may be found on the way to A\B\C, and what the write must then change.
// The write removes a value named Stale there.
struct FoundCase {
  const char* what;
  void (*layOut)();
  // The length of the path of the topmost key that the write creates. With nothing there it is 1,
  // for "A"; with "A" there it is 3, for "A\B".
  std::size_t firstCreated;  // 0 for none
};

// A null name sets the default value. The ASSERT macros return from this helper only, not from the
// test that calls it.
void SetBinaryValue(const char* path, const WCHAR* name) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Three bytes are no whole number of UTF-16 units, so taking back must restore the raw bytes and
  // the type, not a text made from them.
  const BYTE odd[] = {1, 2, 3};
  ASSERT_EQ(RegSetValueExW(key, name, 0, 3, odd, sizeof odd), ERROR_SUCCESS);
  RegCloseKey(key);
}

const WCHAR kStaleName[] = {'S', 't', 'a', 'l', 'e', 0};
// A null text asks the write to remove the named value; a text asks it to set the value.
const NamedValue kStale{"Stale", nullptr};

// Both tests below run these layouts. Values named "Other", and "Stale" on a key above or below,
// are there to show that the write touches only the key it is given.
const FoundCase kFoundCases[] = {
    {"nothing", [] {}, 1},
    {"the top key", [] { registry_test::AddKey("A"); }, 3},
    {"the key itself", [] { registry_test::AddKey("A\\B\\C"); }, 0},
    {"the key with a default value and another",
     [] {
       registry_test::AddStringValue("A\\B\\C", "", "old");
       registry_test::AddStringValue("A\\B\\C", "Other", "other");
     },
     0},
    {"the key with a default value that is no text", [] { SetBinaryValue("A\\B\\C", nullptr); }, 0},
    {"the key with a stale value and another",
     [] {
       registry_test::AddStringValue("A\\B\\C", "", "old");
       registry_test::AddStringValue("A\\B\\C", "Stale", "Both");
       registry_test::AddStringValue("A\\B\\C", "Other", "other");
     },
     0},
    {"the key with a stale value that is no text", [] { SetBinaryValue("A\\B\\C", kStaleName); },
     0},
    {"a stale value above the key and below it",
     [] {
       registry_test::AddStringValue("A\\B", "Stale", "Both");
       registry_test::AddStringValue("A\\B\\C\\D", "Stale", "Both");
     },
     0},
};

TEST_F(RegistryTest, TakingAnEntryBackLeavesTheRegistryAsItWasFound) {
  for (const FoundCase& c : kFoundCases) {
    registry_test::ResetRegistry();
    c.layOut();
    const registry_test::RegistryContents before = Contents();
    registry_test::RegistryContents written = before;
    // Indexing adds a missing key without values and leaves a found one as it is, so these lines
    // describe the result for every layout.
    written["A"];
    written["A\\B"];
    written["A\\B\\C"].erase("Stale");
    written["A\\B\\C"][""] = StringValue(u"new");
    EntryChange change;
    ASSERT_TRUE(WriteRegistryEntry(HKEY_CLASSES_ROOT, "A\\B\\C", "new", change, kStale)) << c.what;
    EXPECT_EQ(change.firstCreated, c.firstCreated) << c.what;
    // The length of the whole path "A\B\C", the lowest key created, or 0 when that key was already
    // there.
    EXPECT_EQ(change.lastCreated, c.firstCreated == 0 ? 0u : 5u) << c.what;
    EXPECT_EQ(Contents(), written) << c.what;
    EXPECT_TRUE(UndoRegistryEntry(HKEY_CLASSES_ROOT, "A\\B\\C", change)) << c.what;
    EXPECT_EQ(Contents(), before) << c.what;
  }
  registry_test::ResetRegistry();
}

// A named value that the entry sets: written beside the default value, and
// on the way back put back as it was, or removed where there was none.
TEST_F(RegistryTest, SettingANamedValueIsTakenBackToo) {
  const NamedValue model{"Model", "Apartment"};
  for (const FoundCase& c : kFoundCases) {
    registry_test::ResetRegistry();
    c.layOut();
    // This also puts "A" and "A\B" there before the write, so even the layout "nothing" has only
    // "A\B\C" created. That is why firstCreated is not compared here.
    registry_test::AddStringValue("A\\B\\Other", "Model", "theirs");
    const registry_test::RegistryContents before = Contents();
    registry_test::RegistryContents written = before;
    written["A"];
    written["A\\B"];
    written["A\\B\\C"][""] = StringValue(u"new");
    written["A\\B\\C"]["Model"] = StringValue(u"Apartment");
    EntryChange change;
    ASSERT_TRUE(WriteRegistryEntry(HKEY_CLASSES_ROOT, "A\\B\\C", "new", change, model)) << c.what;
    EXPECT_EQ(Contents(), written) << c.what;
    EXPECT_TRUE(UndoRegistryEntry(HKEY_CLASSES_ROOT, "A\\B\\C", change)) << c.what;
    EXPECT_EQ(Contents(), before) << c.what;
  }
  registry_test::ResetRegistry();
  // None of the layouts has a "Model" on the written key itself, so a replaced one is tried here:
  // "Both" becomes "Apartment" and must come back. The key was found, so it stays, but without the
  // default value that the write added.
  registry_test::AddStringValue("A", "Model", "Both");
  EntryChange change;
  ASSERT_TRUE(WriteRegistryEntry(HKEY_CLASSES_ROOT, "A", "new", change, model));
  EXPECT_TRUE(UndoRegistryEntry(HKEY_CLASSES_ROOT, "A", change));
  EXPECT_EQ(Contents(),
            registry_test::RegistryContents({{"A", {{"Model", StringValue(u"Both")}}}}));
}

// Value names compare without regard to case.
TEST_F(RegistryTest, RemovesAStaleValueNamedInAnotherCase) {
  registry_test::AddStringValue("A", "sTALe", "Both");
  EntryChange change;
  ASSERT_TRUE(WriteRegistryEntry(HKEY_CLASSES_ROOT, "A", "new", change, kStale));
  EXPECT_EQ(Contents(), registry_test::RegistryContents({{"A", {{"", StringValue(u"new")}}}}));
}

// Keys are deleted one by one: what another program put below a created key
// since keeps it, and the failure is reported.
TEST_F(RegistryTest, TakingAnEntryBackLeavesWhatOthersPutBelowIt) {
  EntryChange change;
  ASSERT_TRUE(WriteRegistryEntry(HKEY_CLASSES_ROOT, "A\\B", "new", change));
  registry_test::AddStringValue("A\\B\\Theirs", "", "theirs");
  const registry_test::RegistryContents written = Contents();
  EXPECT_FALSE(UndoRegistryEntry(HKEY_CLASSES_ROOT, "A\\B", change));
  // "A\B" keeps even its default value "new": a created key that cannot be deleted is left as
  // written, and "A" stays because "A\B" is below it.
  EXPECT_EQ(Contents(), written);
}

TEST_F(RegistryTest, DeletingAMissingTreeReportsItAndDeletesNothing) {
  // This name begins with the one to be deleted, so a match by prefix would remove it.
  registry_test::AddKey("Expression.Tovrel.2");
  EXPECT_EQ(DeleteRegistryTree(HKEY_CLASSES_ROOT, "Expression.Tovrel"), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(registry_test::KeyExists("Expression.Tovrel.2"));
}

TEST_F(RegistryTest, DeletesATreeBelowAnOpenKeyWithLongestNames) {
  const std::string tree = "CLSID\\{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}";
  // Two nested names of 255 characters: listing the subkeys needs room for 256 with the
  // terminator, at each level.
  registry_test::AddStringValue(tree + "\\" + LongKey(2), "", "deep");
  registry_test::AddKey("CLSID\\{00000300-0000-0000-C000-000000000046}");
  HKEY clsidKey;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_ALL_ACCESS, &clsidKey), ERROR_SUCCESS);
  // The path is relative to the open key, and the caller still owns that handle: closing it
  // afterwards must succeed.
  EXPECT_EQ(DeleteRegistryTree(clsidKey, "{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(clsidKey), ERROR_SUCCESS);
  EXPECT_EQ(Contents(),
            registry_test::RegistryContents(
                {{"CLSID", {}}, {"CLSID\\{00000300-0000-0000-C000-000000000046}", {}}}));
}

}  // namespace
}  // namespace mirvane
