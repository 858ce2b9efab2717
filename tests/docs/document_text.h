// SPDX-License-Identifier: MIT
// The repository's documents as their readers see them: the words of a
// Markdown text without its code marks, of a manual page's lines without their
// font requests and escapes, and of a C comment without its marks, each with
// its blanks run together, so that copies in different forms compare equal.
#ifndef MIRVANE_TESTS_DOCS_DOCUMENT_TEXT_H
#define MIRVANE_TESTS_DOCS_DOCUMENT_TEXT_H

#include <string>
#include <vector>

namespace mirvane {
namespace docs {

// The lines of a file of the source tree, named from its root.
std::vector<std::string> SourceLines(const std::string& path);

// One run of blanks for each, none at either end.
std::string Words(const std::string& text);

std::string MarkdownWords(const std::string& text);
std::string RoffWords(const std::vector<std::string>& lines);
std::string CommentWords(const std::string& comment);

// The text that a code span stands for: its C escapes \v, \f, \t and \0 undone.
std::string CodeText(const std::string& span);

// A manual page's list of tagged paragraphs (.TP) that follows the line
// `marker`, up to the first request that is not one of its own.
struct TaggedParagraph {
  std::string tag;
  std::string body;
};
std::vector<TaggedParagraph> TaggedParagraphsAfter(const std::vector<std::string>& page,
                                                   const std::string& marker);

}  // namespace docs
}  // namespace mirvane

#endif
