// SPDX-License-Identifier: MIT
// Every value that the language reference and the table of findings give as
// "`TEXT` is VALUE" is the one that the evaluator gives the text.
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

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return Words(text);
}

void ExpectEveryValueShown(const std::string& document, const std::string& text) {
  static const std::regex shown(std::string("`([^`]+)` is (") + kValuePattern + ")");
  int values = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), shown), end; it != end; ++it) {
    const std::string expression = CodeText((*it)[1]);
    const double value = TovrelExpr(expression.c_str());
    EXPECT_TRUE(SameValue(value, DocumentedValue((*it)[2])))
        << document << ": " << it->str() << ", where the evaluator gives " << value;
    ++values;
  }
  EXPECT_GT(values, 0) << document << " shows no value";
}

TEST(DocumentedValuesTest, TheLanguageReferenceShowsTheEvaluatorsValues) {
  ExpectEveryValueShown("docs/language.md", Joined(SourceLines("docs/language.md")));
}

TEST(DocumentedValuesTest, TheTableOfFindingsShowsTheEvaluatorsValues) {
  std::vector<std::string> rows;
  for (const std::string& line : SourceLines("docs/check.md")) {
    if (line.rfind("| `MIRVANE_FINDING_", 0) == 0) rows.push_back(line);
  }
  ExpectEveryValueShown("docs/check.md", Joined(rows));
}

}  // namespace
}  // namespace docs
}  // namespace mirvane
