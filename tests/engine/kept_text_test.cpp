// SPDX-License-Identifier: MIT
// A kept text: written at its end, emptied without giving back its storage,
// grown only by a writer that runs out of room, and as long as it was after a
// writer that never closes.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "kept_text.h"

namespace mirvane {
namespace {

// Writes to a KeptText through KeptTextWriter and looks at the text once the writer is closed or
// abandoned. Write does a whole round of construct, Append and Close, and tests that are about the
// writer hold one themselves. Shown asks Empty() first because Data() is null for a text that
// never had storage, and a std::string cannot be made from null.
std::string Shown(const KeptText& text) {
  return text.Empty() ? std::string() : std::string(text.Data());
}

void Write(KeptText& text, const std::string& characters) {
  KeptTextWriter writer(text);
  writer.Append(characters.data(), characters.size());
  writer.Close();
}

TEST(KeptTextTest, ANewTextIsEmptyAndAClosedWriterOfNothingLeavesItSo) {
  KeptText text;
  EXPECT_TRUE(text.Empty());
  KeptTextWriter writer(text);
  // There is no blank to take back and no storage yet, so this must do nothing.
  writer.RemoveOneTrailingBlank();
  writer.Close();
  EXPECT_TRUE(text.Empty());
  EXPECT_EQ(text.Data(), nullptr) << "nothing was asked of the heap";
}

TEST(KeptTextTest, WritersAppendAndGrowItKeepingWhatWasWritten) {
  KeptText text;
  std::string expected;
  // The pieces "0 " to "199 " add up to 690 characters, two to four at a time.
  for (int round = 0; round < 200; ++round) {
    const std::string piece = std::to_string(round) + " ";
    Write(text, piece);
    expected += piece;
    ASSERT_EQ(Shown(text), expected);
    ASSERT_EQ(text.Length(), expected.size());
    ASSERT_EQ(std::strlen(text.Data()), expected.size()) << "zero-terminated";
  }
}

TEST(KeptTextTest, ClearKeepsTheStorageForTheNextText) {
  KeptText text;
  Write(text, std::string(1000, 'x'));
  const char* storage = text.Data();
  text.Clear();
  EXPECT_TRUE(text.Empty());
  // 900 characters fit where 1000 did, so the address must not change.
  Write(text, std::string(900, 'y'));
  EXPECT_EQ(text.Data(), storage);
  EXPECT_EQ(Shown(text), std::string(900, 'y'));
}

TEST(KeptTextTest, WhatAWriterLeavesUnclosedIsNotPartOfTheText) {
  KeptText text;
  Write(text, "abc");
  {
    KeptTextWriter writer(text);
    writer.Append("defg", 4);
    // Asks for more room while "defg" is still unclosed, so growth has to keep "abc".
    writer.Room(10000);
    writer.Append("h", 1);
  }
  EXPECT_EQ(text.Length(), 3u) << "the storage moved, the length stayed";
  // Read by length, since the unclosed writer may have overwritten the zero after "abc".
  EXPECT_EQ(std::string(text.Data(), 3), "abc");
  text.Clear();
  Write(text, "d");
  EXPECT_EQ(Shown(text), "d");
}

TEST(KeptTextTest, OneTrailingBlankIsTakenBack) {
  const struct {
    const char* written;
    const char* text;
  } cases[] = {{"x", "x"}, {"x ", "x"}, {"x  ", "x "}, {" ", ""}};
  for (const auto& c : cases) {
    KeptText text;
    KeptTextWriter writer(text);
    writer.Append(c.written, std::strlen(c.written));
    writer.RemoveOneTrailingBlank();
    writer.Close();
    EXPECT_EQ(Shown(text), c.text) << "«" << c.written << "»";
  }
}

// What a writer has written and what the storage holds, counted apart from
// the terminating zero.
TEST(KeptTextTest, AWriterCountsWhatItWroteAndWhatTheStorageHolds) {
  KeptText text;
  KeptTextWriter writer(text);
  EXPECT_EQ(writer.Written(), 0u);
  EXPECT_EQ(writer.Capacity(), 0u);
  EXPECT_FALSE(writer.HasRoom(1));
  writer.Room(5000);
  // The storage may be larger than what was asked for.
  EXPECT_GE(writer.Capacity(), 5000u);
  EXPECT_TRUE(writer.HasRoom(5000));
  writer.Append("ok", 2);
  EXPECT_EQ(writer.Written(), 2u);
  // With a capacity of 5000 and 2 written, 4998 more fit and 4999 do not.
  EXPECT_TRUE(writer.HasRoom(writer.Capacity() - 2));
  EXPECT_FALSE(writer.HasRoom(writer.Capacity() - 1));
  writer.Close();
  EXPECT_EQ(Shown(text), "ok");
}

}  // namespace
}  // namespace mirvane
