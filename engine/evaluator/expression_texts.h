// SPDX-License-Identifier: MIT
// The storage of an evaluator's expression texts, kept from one expression to
// the next.
#ifndef MIRVANE_ENGINE_EXPRESSION_TEXTS_H
#define MIRVANE_ENGINE_EXPRESSION_TEXTS_H

#include <cstddef>

namespace mirvane {

// Two buffers: one for the text being set, while the other may still hold a
// text that the evaluator needs, the one whose tokens it has not built yet.
// A buffer grows only for a text that does not fit it.
class ExpressionTexts {
 public:
  ExpressionTexts() noexcept = default;
  ~ExpressionTexts() { Free(); }
  ExpressionTexts(const ExpressionTexts&) = delete;
  ExpressionTexts& operator=(const ExpressionTexts&) = delete;

  // A copy of text in the buffer that does not hold kept; when kept is null,
  // in the one that does not hold current. Null when text is null or memory
  // for the copy has run out; either buffer then stays as it was.
  char* Copy(const char* text, const char* kept, const char* current) noexcept;

  void Free() noexcept {
    for (Buffer& buffer : buffers) {
      delete[] buffer.data;
      buffer = {};
    }
  }

 private:
  struct Buffer {
    char* data = nullptr;
    std::size_t capacity = 0;
  };

  Buffer& BufferFor(const char* kept, const char* current) noexcept;

  Buffer buffers[2];
};

}  // namespace mirvane

#endif
