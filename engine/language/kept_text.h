// SPDX-License-Identifier: MIT
// A text that is written at its end, emptied without giving back its storage,
// and so kept from one expression to the next.
#ifndef MIRVANE_ENGINE_KEPT_TEXT_H
#define MIRVANE_ENGINE_KEPT_TEXT_H

#include <cstddef>
#include <cstring>

namespace mirvane {

class KeptTextWriter;

// Zero-terminated once it holds anything. Emptying it keeps the storage; only
// a writer that runs out of room moves it, so a text that is written only
// while it is empty stays where it is until it is emptied again.
class KeptText {
 public:
  KeptText() noexcept = default;
  ~KeptText() { delete[] storage; }
  KeptText(const KeptText&) = delete;
  KeptText& operator=(const KeptText&) = delete;

  bool Empty() const noexcept { return length == 0; }
  std::size_t Length() const noexcept { return length; }
  // The characters, zero-terminated; only while the text is not empty.
  const char* Data() const noexcept { return storage; }

  void Clear() noexcept { length = 0; }
  void Free() noexcept {
    delete[] storage;
    storage = nullptr;
    length = 0;
    room = 0;
  }

 private:
  friend class KeptTextWriter;

  char* storage = nullptr;
  std::size_t length = 0;
  // The characters that the storage holds besides the terminating zero.
  std::size_t room = 0;
};

// Writes at the end of a text: Room, then the characters through At and
// Advance. What it wrote becomes part of the text at Close. A writer that is
// not closed, as one left by an exception, leaves the text as long as it was,
// but may have written over what followed it, its terminating zero among
// them: such a text is emptied before it is read again. Room grows the
// storage when it must, and throws std::bad_alloc when memory has run out.
class KeptTextWriter {
 public:
  explicit KeptTextWriter(KeptText& text) noexcept
      : text(text), at(text.storage + text.length), limit(text.storage + text.room) {}
  KeptTextWriter(const KeptTextWriter&) = delete;
  KeptTextWriter& operator=(const KeptTextWriter&) = delete;

  bool HasRoom(std::size_t room) const noexcept {
    return static_cast<std::size_t>(limit - at) >= room;
  }

  // At least room characters can be written at At().
  void Room(std::size_t room) {
    if (!HasRoom(room)) Grow(room);
  }

  // The characters written in the text, and those that its storage holds
  // besides the terminating zero.
  std::size_t Written() const noexcept { return static_cast<std::size_t>(at - text.storage); }
  std::size_t Capacity() const noexcept { return text.room; }

  char* At() const noexcept { return at; }
  void Advance(char* end) noexcept { at = end; }

  // Appending nothing asks nothing of the storage, which a new text lacks.
  void Append(const char* characters, std::size_t count) {
    if (count == 0) return;
    Room(count);
    std::memcpy(at, characters, count);
    at += count;
  }

  // Takes back one blank that ends what is written, if one does.
  void RemoveOneTrailingBlank() noexcept {
    if (at != text.storage && at[-1] == ' ') --at;
  }

  // What was written becomes the text.
  void Close() noexcept {
    if (at == nullptr) return;
    *at = '\0';
    text.length = static_cast<std::size_t>(at - text.storage);
  }

 private:
  void Grow(std::size_t room);

  KeptText& text;
  char* at;
  char* limit;
};

}  // namespace mirvane

#endif
