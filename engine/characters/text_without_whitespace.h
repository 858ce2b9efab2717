// SPDX-License-Identifier: MIT
// A text as it reads without its whitespace characters, walked in place.
#ifndef MIRVANE_ENGINE_TEXT_WITHOUT_WHITESPACE_H
#define MIRVANE_ENGINE_TEXT_WITHOUT_WHITESPACE_H

#include <cstddef>

#include "characters.h"

namespace mirvane {

// Stands on a character of the text that is not whitespace, or on its
// terminating zero, and steps over the whitespace to the next one. It counts
// its steps, so the distance between two cursors over one text is the distance
// of their characters in the text without whitespace.
class WithoutWhitespace {
 public:
  WithoutWhitespace() noexcept = default;
  explicit WithoutWhitespace(const char* text) noexcept : at(SkipWhitespace(text)), steps(0) {}

  char operator*() const noexcept { return *at; }

  // Where in the text the cursor stands.
  const char* Place() const noexcept { return at; }

  WithoutWhitespace& operator++() noexcept {
    at = SkipWhitespace(at + 1);
    ++steps;
    return *this;
  }

  friend std::ptrdiff_t operator-(const WithoutWhitespace& a, const WithoutWhitespace& b) noexcept {
    return a.steps - b.steps;
  }
  friend bool operator==(const WithoutWhitespace& a, const WithoutWhitespace& b) noexcept {
    return a.at == b.at;
  }
  friend bool operator!=(const WithoutWhitespace& a, const WithoutWhitespace& b) noexcept {
    return a.at != b.at;
  }
  friend bool operator<(const WithoutWhitespace& a, const WithoutWhitespace& b) noexcept {
    return a.at < b.at;
  }

 private:
  const char* at;
  std::ptrdiff_t steps;
};

// Writes text without its whitespace characters, and a terminating zero, to
// out, which may be text itself: nothing is written ahead of what is read.
inline void CopyWithoutWhitespace(const char* text, char* out) noexcept {
  for (; *text != '\0'; ++text) {
    if (!IsWhitespace(*text)) *out++ = *text;
  }
  *out = '\0';
}

}  // namespace mirvane

#endif
