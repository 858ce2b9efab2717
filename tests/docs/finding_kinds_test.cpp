// SPDX-License-Identifier: MIT
// The kinds of finding stand in one table, in docs/check.md; mirvane.h,
// mirvane(3) and tovrel(1) say the same in their own form, and each example of
// the table is a text whose first finding is of its kind, with the value shown.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document_text.h"
#include "documented_value.h"
#include "mirvane.h"

namespace mirvane {
namespace docs {
namespace {

// A row of the table: | `NAME` (VALUE) | EXAMPLE | MEANING |.
struct KindRow {
  std::string name;
  int value;
  std::string example;
  std::string meaning;
};

std::vector<KindRow> CheckTable() {
  static const std::regex row(R"(^\| `(MIRVANE_FINDING_[A-Z_]+)` \((\d+)\) \| (.*) \| (.*) \|$)");
  std::vector<KindRow> rows;
  for (const std::string& line : SourceLines("docs/check.md")) {
    std::smatch parts;
    if (std::regex_match(line, parts, row)) {
      rows.push_back({parts[1], std::stoi(parts[2]), parts[3], MarkdownWords(parts[4])});
    }
  }
  return rows;
}

// An enumerator of MirvaneFindingKind with the comment above it.
struct HeaderKind {
  std::string name;
  int value;
  std::string comment;
};

std::vector<HeaderKind> HeaderKinds() {
  static const std::regex enumerator(R"(^\s*(MIRVANE_FINDING_[A-Z_]+) = (\d+),?$)");
  std::vector<HeaderKind> kinds;
  bool inside = false;
  std::string comment;
  for (const std::string& line : SourceLines("include/mirvane.h")) {
    inside = inside ? line != "};" : line == "enum MirvaneFindingKind {";
    std::smatch parts;
    if (!inside) continue;
    if (std::regex_match(line, parts, enumerator)) {
      kinds.push_back({parts[1], std::stoi(parts[2]), CommentWords(comment)});
      comment.clear();
    } else if (line.find("/*") != std::string::npos || !comment.empty()) {
      comment += line + "\n";
    }
  }
  return kinds;
}

// A sentence compared without its first letter's case or its final stop.
std::string Sentence(std::string words) {
  if (!words.empty() && words.back() == '.') words.pop_back();
  if (!words.empty()) words[0] = static_cast<char>(std::tolower(words[0]));
  return words;
}

// The example's text, and the value written after it.
struct Example {
  std::string text;
  std::string value;
};

Example ExampleOf(const KindRow& row) {
  static const std::regex example(std::string(R"(^(?:`(.+)`|an empty text) gives ()") +
                                  kValuePattern + ")$");
  std::smatch parts;
  if (!std::regex_match(row.example, parts, example)) return {"", ""};
  return {CodeText(parts[1]), parts[2]};
}

// The kind of the first finding of text, as a check of a text that carries its
// length gives it: those of the text up to its first NUL, then the NUL's.
int FirstKind(const std::string& text) {
  MirvaneFinding first{};
  if (MirvaneCheckExpression(text.c_str(), &first, 1) != 0) return first.kind;
  return text.find('\0') != std::string::npos ? MIRVANE_FINDING_NUL_CHARACTER : 0;
}

const char kManualPageMarker[] =
    ".\\\" The kinds as docs/check.md lists them: a test keeps the two the same.";

TEST(FindingKindsTest, TheTableHoldsTheHeadersKindsInOrder) {
  const std::vector<KindRow> rows = CheckTable();
  const std::vector<HeaderKind> kinds = HeaderKinds();
  ASSERT_EQ(rows.size(), kinds.size());
  ASSERT_FALSE(rows.empty());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, kinds[i].name);
    EXPECT_EQ(rows[i].value, kinds[i].value) << rows[i].name;
  }
}

TEST(FindingKindsTest, EachExampleHasItsKindFirstAndTheValueShown) {
  for (const KindRow& row : CheckTable()) {
    const Example example = ExampleOf(row);
    ASSERT_FALSE(example.value.empty()) << row.name << ": " << row.example;
    EXPECT_EQ(FirstKind(example.text), row.value) << row.example;
    EXPECT_TRUE(SameValue(TovrelExpr(example.text.c_str()), DocumentedValue(example.value)))
        << row.example << " gives " << TovrelExpr(example.text.c_str());
  }
}

TEST(FindingKindsTest, TheHeaderSaysWhatTheTableSays) {
  const std::vector<KindRow> rows = CheckTable();
  const std::vector<HeaderKind> kinds = HeaderKinds();
  ASSERT_EQ(rows.size(), kinds.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(Sentence(kinds[i].comment), Sentence(rows[i].meaning)) << rows[i].name;
  }
}

// A manual page's copy of the table: a tagged paragraph for each kind, its tag
// made from the row and its body the row's meaning.
void ExpectPageSaysWhatTheTableSays(const std::string& page,
                                    std::string (*tagOf)(const KindRow& row)) {
  const std::vector<KindRow> rows = CheckTable();
  const std::vector<TaggedParagraph> paragraphs =
      TaggedParagraphsAfter(SourceLines(page), kManualPageMarker);
  ASSERT_EQ(paragraphs.size(), rows.size()) << page;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(paragraphs[i].tag, tagOf(rows[i])) << page;
    EXPECT_EQ(Sentence(paragraphs[i].body), Sentence(rows[i].meaning))
        << page << ": " << rows[i].name;
  }
}

std::string NameAndValue(const KindRow& row) {
  return row.name + " (" + std::to_string(row.value) + ")";
}

std::string ExampleWords(const KindRow& row) { return MarkdownWords(row.example); }

TEST(FindingKindsTest, MirvanesManualPageSaysWhatTheTableSays) {
  ExpectPageSaysWhatTheTableSays("include/mirvane.3", NameAndValue);
}

// tovrel prints descriptions, not names: its page lists the kinds by their
// examples.
TEST(FindingKindsTest, TovrelsManualPageSaysWhatTheTableSays) {
  ExpectPageSaysWhatTheTableSays("tools/tovrel.1", ExampleWords);
}

}  // namespace
}  // namespace docs
}  // namespace mirvane
