// SPDX-License-Identifier: MIT
#include "expression_texts.h"

#include <cstring>
#include <new>

namespace mirvane {

ExpressionTexts::Buffer& ExpressionTexts::BufferFor(const char* kept,
                                                    const char* current) noexcept {
  const char* avoided = kept != nullptr ? kept : current;
  return avoided != nullptr && buffers[0].data == avoided ? buffers[1] : buffers[0];
}

char* ExpressionTexts::Copy(const char* text, const char* kept, const char* current) noexcept {
  if (text == nullptr) return nullptr;
  Buffer& buffer = BufferFor(kept, current);
  const std::size_t size = std::strlen(text) + 1;
  if (size > buffer.capacity) {
    char* grown = new (std::nothrow) char[size];
    if (grown == nullptr) return nullptr;
    delete[] buffer.data;
    buffer = {grown, size};
  }
  std::memcpy(buffer.data, text, size);
  return buffer.data;
}

}  // namespace mirvane
