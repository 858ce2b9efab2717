// SPDX-License-Identifier: MIT
#include "number_reading_without_whitespace.h"

#include <cstddef>
#include <memory>

#include "character_classes.h"
#include "number_reading.h"

namespace mirvane {

namespace {

struct Copied {
  std::size_t length;
  bool wholeText;
};

// The characters of text without its whitespace, as many as window holds besides
// the terminating zero.
Copied CopyWithoutWhitespace(const char* text, char* window, std::size_t capacity) noexcept {
  std::size_t length = 0;
  const char* c = text;
  for (; *c != '\0'; ++c) {
    if (IsWhitespace(*c)) continue;
    if (length == capacity - 1) break;
    window[length++] = *c;
  }
  window[length] = '\0';
  return {length, *c == '\0'};
}

// The characters before reach without whitespace, and the one behind them that is
// not whitespace: where a reading in place stopped at whitespace, or where the
// operand ends, the text without whitespace has that character, at which the
// reading stops unless the number goes on.
Copied CopyReachWithoutWhitespace(const char* text, const char* reach, char* window) noexcept {
  std::size_t length = 0;
  for (const char* c = text; c != reach; ++c) {
    if (!IsWhitespace(*c)) window[length++] = *c;
  }
  reach = SkipWhitespace(reach);
  if (*reach != '\0') window[length++] = *reach;
  window[length] = '\0';
  return {length, *reach == '\0'};
}

// The window agrees with the text without whitespace as far as it reaches, so a
// reading that stopped inside it, or a window that holds all the rest of the
// text, reads what that text reads.
bool ReadsInside(const char* window, Copied copied, double& value) {
  const char* stop;
  value = ReadNumber(window, &stop);
  return copied.wholeText || stop < window + copied.length;
}

constexpr std::size_t kStackWindow = 32;

}  // namespace

// A number that goes on past the first window is read from windows twice as
// large each time, on the heap once the stack's is too small, until the
// reading stops inside one.
double ReadNumberFromCopyWithoutWhitespace(const char* text, const char* reach) {
  char stackWindow[kStackWindow];
  double value;
  if (static_cast<std::size_t>(reach - text) + 2 <= kStackWindow &&
      ReadsInside(stackWindow, CopyReachWithoutWhitespace(text, reach, stackWindow), value)) {
    return value;
  }
  std::unique_ptr<char[]> heapWindow;
  char* window = stackWindow;
  for (std::size_t capacity = kStackWindow;; capacity *= 2) {
    if (capacity > kStackWindow) {
      heapWindow.reset(new char[capacity]);
      window = heapWindow.get();
    }
    if (ReadsInside(window, CopyWithoutWhitespace(text, window, capacity), value)) return value;
  }
}

}  // namespace mirvane
