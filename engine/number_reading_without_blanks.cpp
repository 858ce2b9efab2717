// SPDX-License-Identifier: MIT
#include "number_reading_without_blanks.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "character_classes.h"
#include "number_reading.h"

namespace mirvane {

namespace {

bool IsBlank(char c) noexcept { return ClassOf(c) == CharClass::kWhitespace; }

struct Copied {
  std::size_t length;
  bool wholeText;
};

// The characters of text without its blanks, as many as window holds besides
// the terminating zero.
Copied CopyWithoutBlanks(const char* text, char* window, std::size_t capacity) noexcept {
  std::size_t length = 0;
  const char* c = text;
  for (; *c != '\0'; ++c) {
    if (IsBlank(*c)) continue;
    if (length == capacity - 1) break;
    window[length++] = *c;
  }
  window[length] = '\0';
  return {length, *c == '\0'};
}

// The first window holds the characters before reach, where a reading in
// place stopped at a blank, or where a number's operand ends, and the one that
// the text without blanks has behind them: the reading then stops inside the
// window, unless the number goes on. The window grows to twice its size until
// the reading stops inside it, on the heap once the stack's is too small.
constexpr std::size_t kStackWindow = 32;

}  // namespace

// The window agrees with the text without blanks as far as it reaches, so a
// reading that stopped inside it, or a window that holds all the rest of the
// text, reads what that text reads.
double ReadNumberFromCopyWithoutBlanks(const char* text, const char* reach) {
  char stackWindow[kStackWindow];
  std::unique_ptr<char[]> heapWindow;
  char* window = stackWindow;
  std::size_t capacity = std::min(kStackWindow, static_cast<std::size_t>(reach - text) + 2);
  for (;;) {
    const Copied copied = CopyWithoutBlanks(text, window, capacity);
    const char* windowStop;
    const double value = ReadNumber(window, &windowStop);
    if (copied.wholeText || windowStop < window + copied.length) return value;
    capacity *= 2;
    if (capacity > kStackWindow) {
      heapWindow.reset(new char[capacity]);
      window = heapWindow.get();
    }
  }
}

}  // namespace mirvane
