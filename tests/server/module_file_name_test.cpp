// SPDX-License-Identifier: MIT
// The loader stand-in's answer for a module's file, and the UTF-8 to UTF-16
// conversion behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "module_file_name.h"
#include "utf16.h"

namespace mirvane {
namespace {

// Checks GetModuleFileNameW and the two UTF conversions against known answers. The tests that
// expect a path compare with the program's own, taken from /proc/self/exe with links resolved and
// converted by Utf8ToUtf16, so an error in that conversion can fail them as well.
std::u16string ProgramPath() {
  std::u16string path;
  EXPECT_TRUE(Utf8ToUtf16(std::filesystem::canonical("/proc/self/exe").string(), path));
  return path;
}

// Cuts the text at the first null; the string adds its own, so a buffer without a terminator is
// still read within bounds.
std::u16string Text(const std::vector<WCHAR>& buffer) {
  return std::u16string(buffer.begin(), buffer.end()).c_str();
}

TEST(GetModuleFileNameWTest, NamesTheProgramForANullHandle) {
  const std::u16string expected = ProgramPath();
  // One unit more than the path, for the terminator, which the returned length leaves out.
  std::vector<WCHAR> buffer(expected.size() + 1);
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size())),
            expected.size());
  EXPECT_EQ(Text(buffer), expected);
}

TEST(GetModuleFileNameWTest, CutsAPathThatDoesNotFitAndSaysSo) {
  const std::u16string expected = ProgramPath();
  // One unit too short: a path of 10 units gets a buffer of 10, which takes 9 and a terminator,
  // and the result is the full 10.
  std::vector<WCHAR> buffer(expected.size(), 'x');
  const DWORD size = static_cast<DWORD>(buffer.size());
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), size), size);
  EXPECT_EQ(Text(buffer), expected.substr(0, expected.size() - 1));
}

TEST(GetModuleFileNameWTest, KnowsNoModuleAtAnAddressThatIsNoneOfTheirStarts) {
  static const int notAModule = 0;
  WCHAR buffer[64];
  EXPECT_EQ(GetModuleFileNameW(const_cast<int*>(&notAModule), buffer, 64), 0u);
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 0), 0u);
}

TEST(Utf16Test, ConvertsEveryLengthOfUtf8Sequence) {
  std::u16string wide;
  ASSERT_TRUE(
      Utf8ToUtf16("Pr\xC3\xBC"
                  "fung-\xCE\xA9mega \xE2\x82\xAC \xF0\x9F\x98\x80",
                  wide));
  EXPECT_EQ(wide, u"Prüfung-Ωmega € \U0001F600");
  EXPECT_EQ(Utf16ToUtf8(wide),
            "Pr\xC3\xBC"
            "fung-\xCE\xA9mega \xE2\x82\xAC \xF0\x9F\x98\x80");
}

TEST(Utf16Test, RefusesWhatIsNotUtf8) {
  // In order: a lone continuation byte, an overlong null, a cut sequence, an encoded surrogate, a
  // value above U+10FFFF, a five-byte form, and a lead byte at the end.
  for (const char* text : {"\x80", "\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                           "\xF8\x88\x80\x80\x80", "a\xC3"}) {
    std::u16string wide;
    EXPECT_FALSE(Utf8ToUtf16(text, wide)) << text;
  }
}

TEST(Utf16Test, ReplacesUnpairedSurrogates) {
  // A high surrogate before a letter and a low one with no partner each become U+FFFD, which is EF
  // BF BD in UTF-8.
  EXPECT_EQ(Utf16ToUtf8(std::u16string({u'a', char16_t(0xD800), u'b', char16_t(0xDC00)})),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace mirvane
