// SPDX-License-Identifier: MIT
// The loader stand-in's answer for a module's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "module_file_name.h"
#include "utf16.h"

namespace mirvane {
namespace {

std::u16string ProgramPath() {
  std::u16string path;
  EXPECT_TRUE(Utf8ToUtf16(std::filesystem::canonical("/proc/self/exe").string(), path));
  return path;
}

// Going through c_str() ends the text at the first zero unit, so the terminator and anything after
// it are dropped.
std::u16string Text(const std::vector<WCHAR>& buffer) {
  return std::u16string(buffer.begin(), buffer.end()).c_str();
}

TEST(GetModuleFileNameWTest, NamesTheProgramForANullHandle) {
  const std::u16string expected = ProgramPath();
  std::vector<WCHAR> buffer(expected.size() + 1);
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size())),
            expected.size());
  EXPECT_EQ(Text(buffer), expected);
}

TEST(GetModuleFileNameWTest, CutsAPathThatDoesNotFitAndSaysSo) {
  const std::u16string expected = ProgramPath();
  // One unit too small, as the terminator needs room too. The 'x' filling would show up as an
  // extra last character if the cut path were not terminated.
  std::vector<WCHAR> buffer(expected.size(), 'x');
  const DWORD size = static_cast<DWORD>(buffer.size());
  // A result equal to the buffer size means the path was cut; one that fits gives a smaller
  // number, since the terminator is not counted.
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), size), size);
  EXPECT_EQ(Text(buffer), expected.substr(0, expected.size() - 1));
}

TEST(GetModuleFileNameWTest, KnowsNoModuleAtAnAddressThatIsNoneOfTheirStarts) {
  static const int notAModule = 0;
  WCHAR buffer[64];
  EXPECT_EQ(GetModuleFileNameW(const_cast<int*>(&notAModule), buffer, 64), 0u);
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 0), 0u);
}

}  // namespace
}  // namespace mirvane
