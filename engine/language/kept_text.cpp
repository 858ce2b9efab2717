// SPDX-License-Identifier: MIT
#include "kept_text.h"

#include <algorithm>

namespace mirvane {

namespace {

// Enough for the texts of everyday expressions at the first growth.
constexpr std::size_t kFirstRoom = 255;

}  // namespace

// At least doubles, so that a long text is copied a bounded number of times
// over. The characters written so far, committed or not, come along.
void KeptTextWriter::Grow(std::size_t room) {
  const std::size_t written = Written();
  const std::size_t capacity = std::max({written + room, 2 * text.room, kFirstRoom});
  char* grown = new char[capacity + 1];
  if (written != 0) std::memcpy(grown, text.storage, written);
  delete[] text.storage;
  text.storage = grown;
  text.room = capacity;
  at = grown + written;
  limit = grown + capacity;
}

}  // namespace mirvane
