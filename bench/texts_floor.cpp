// SPDX-License-Identifier: MIT
#include "texts_floor.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>

#include "number_text.h"

namespace {

bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Grown once for the longest text, so that the pass itself never asks for
// room: each number takes at least one character of the text, and no text
// of a number is longer than kNumberTextCapacity.
class KeptBuffer {
 public:
  char* RoomFor(std::size_t length) {
    const std::size_t needed = length * mirvane::kNumberTextCapacity + 1;
    if (needed > capacity) {
      data = std::make_unique<char[]>(needed);
      capacity = needed;
    }
    return data.get();
  }

 private:
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;
};

KeptBuffer kept;

}  // namespace

double FloorTexts(const char* text) {
  const std::size_t length = std::strlen(text);
  const char* const end = text + length;
  char* out = kept.RoomFor(length);
  double sum = 0.0;
  for (const char* p = text; p < end;) {
    if (!StartsNumber(*p)) {
      *out = *p;
      out += *p != ' ';
      ++p;
      continue;
    }
    double value = 0.0;
    const auto read = std::from_chars(p, end, value);
    sum += value;
    out += mirvane::WriteNumberText(value, out);
    p = read.ptr == p ? p + 1 : read.ptr;
  }
  *out = '\0';
  return sum;
}
