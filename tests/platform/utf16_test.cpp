// SPDX-License-Identifier: MIT
// The conversions between UTF-8 and UTF-16 behind the stand-ins' wide texts.
#include <gtest/gtest.h>

#include <string>

#include "utf16.h"

namespace mirvane {
namespace {

// One to four bytes per character; the last one needs a surrogate pair in UTF-16. The literals are
// split because a hex escape would otherwise take in the \"f\" that follows.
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
  // In order: a stray continuation byte, an overlong zero, a cut sequence, an encoded surrogate, a
  // value above U+10FFFF, a five-byte form, and a cut at the end.
  for (const char* text : {"\x80", "\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                           "\xF8\x88\x80\x80\x80", "a\xC3"}) {
    std::u16string wide;
    EXPECT_FALSE(Utf8ToUtf16(text, wide)) << text;
  }
}

// Each lone half becomes U+FFFD, the bytes EF BF BD, and the letters around it survive.
TEST(Utf16Test, ReplacesUnpairedSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(std::u16string({u'a', char16_t(0xD800), u'b', char16_t(0xDC00)})),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace mirvane
