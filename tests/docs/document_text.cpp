// SPDX-License-Identifier: MIT
#include "document_text.h"

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace mirvane {
namespace docs {
namespace {

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The characters that the manual pages name, as \(xx.
const std::map<std::string, std::string> kNamedCharacters = {
    {"aq", "'"}, {"dq", "\""}, {"ha", "^"}, {"ti", "~"}};

std::string Unescaped(const std::string& roff) {
  std::string text;
  for (std::size_t i = 0; i < roff.size(); ++i) {
    if (roff[i] != '\\') {
      text += roff[i];
      continue;
    }
    const char escape = i + 1 < roff.size() ? roff[++i] : '\0';
    if (escape == '-') {
      text += '-';
    } else if (escape == 'e') {
      text += '\\';
    } else if (escape == '(' && kNamedCharacters.count(roff.substr(i + 1, 2)) != 0) {
      text += kNamedCharacters.at(roff.substr(i + 1, 2));
      i += 2;
    } else if (escape != '&') {
      throw std::invalid_argument("an escape that is not undone here: " + roff);
    }
  }
  return text;
}

// A request's arguments: words, or texts in double quotes.
std::vector<std::string> Arguments(const std::string& line) {
  std::vector<std::string> arguments;
  std::size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) break;
    const bool quoted = line[i] == '"';
    const std::size_t start = quoted ? i + 1 : i;
    const std::size_t end = line.find(quoted ? '"' : ' ', start);
    arguments.push_back(line.substr(start, end == std::string::npos ? end : end - start));
    i = end == std::string::npos ? end : end + 1;
  }
  return arguments;
}

// The requests that set their arguments in fonts: one font for all, joined by
// blanks, or two by turns, joined without.
const std::set<std::string> kOneFont = {"B", "I"};
const std::set<std::string> kFontsByTurns = {"BR", "RB", "BI", "IB", "IR", "RI"};

std::string RequestOf(const std::string& line) {
  return line.substr(1,
                     line.find(' ') == std::string::npos ? std::string::npos : line.find(' ') - 1);
}

bool IsFontRequest(const std::string& line) {
  const std::string request = RequestOf(line);
  return kOneFont.count(request) != 0 || kFontsByTurns.count(request) != 0;
}

std::string LineWords(const std::string& line) {
  if (line.empty() || line[0] != '.') return Unescaped(line);
  if (!IsFontRequest(line)) throw std::invalid_argument("a request in running text: " + line);
  const std::string separator = kOneFont.count(RequestOf(line)) != 0 ? " " : "";
  std::string text;
  for (const std::string& argument : Arguments(line)) {
    text += (text.empty() ? "" : separator) + Unescaped(argument);
  }
  return text;
}

bool IsComment(const std::string& line) { return StartsWith(line, ".\\\""); }

}  // namespace

std::vector<std::string> SourceLines(const std::string& path) {
  std::ifstream file(std::string(MIRVANE_SOURCE_DIR) + "/" + path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::string Words(const std::string& text) {
  std::string words;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n') {
      blank = !words.empty();
      continue;
    }
    if (blank) words += ' ';
    words += c;
    blank = false;
  }
  return words;
}

std::string MarkdownWords(const std::string& text) {
  std::string plain;
  for (const char c : text) {
    if (c != '`') plain += c;
  }
  return Words(plain);
}

std::string RoffWords(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!IsComment(line)) text += LineWords(line) + " ";
  }
  return Words(text);
}

std::string CommentWords(const std::string& comment) {
  std::string text = comment;
  for (const char* mark : {"/*", "*/"}) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
      text.replace(at, 2, " ");
    }
  }
  return Words(text);
}

std::string CodeText(const std::string& span) {
  const std::map<char, char> escapes = {{'v', '\v'}, {'f', '\f'}, {'t', '\t'}, {'0', '\0'}};
  std::string text;
  for (std::size_t i = 0; i < span.size(); ++i) {
    const bool escape = span[i] == '\\' && i + 1 < span.size() && escapes.count(span[i + 1]) != 0;
    text += escape ? escapes.at(span[++i]) : span[i];
  }
  return text;
}

std::vector<TaggedParagraph> TaggedParagraphsAfter(const std::vector<std::string>& page,
                                                   const std::string& marker) {
  std::vector<TaggedParagraph> paragraphs;
  std::size_t i = 0;
  while (i < page.size() && page[i] != marker) ++i;
  if (i == page.size()) throw std::runtime_error("no line " + marker);
  for (++i; i + 1 < page.size() && page[i] == ".TP";) {
    TaggedParagraph paragraph{RoffWords({page[i + 1]}), ""};
    std::vector<std::string> body;
    for (i += 2; i < page.size(); ++i) {
      const bool request = !page[i].empty() && page[i][0] == '.' && !IsComment(page[i]);
      if (request && !IsFontRequest(page[i])) break;
      body.push_back(page[i]);
    }
    paragraph.body = RoffWords(body);
    paragraphs.push_back(paragraph);
  }
  return paragraphs;
}

}  // namespace docs
}  // namespace mirvane
