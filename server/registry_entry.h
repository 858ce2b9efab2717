// SPDX-License-Identifier: MIT
// One entry of a registration: the default value of a key, written so that
// what the write changed can be taken back, and the reading of such a value.
//
// A key path names a key below a predefined root, one backslash between
// names. Within it, a key on the way is named by the length of the path's
// prefix that ends at it.
#ifndef MIRVANE_SERVER_REGISTRY_ENTRY_H
#define MIRVANE_SERVER_REGISTRY_ENTRY_H

#include <cstddef>
#include <memory>

#include "windows_api.h"

namespace mirvane {

// The room for a key path and its terminator.
constexpr std::size_t kKeyPathChars = 1024;

// A default value as it was read: its type and bytes, or none. The bytes are
// held in wide characters, so that a text can be read as one.
struct DefaultValue {
  bool present = false;
  DWORD type = 0;
  DWORD size = 0;  // in bytes
  std::unique_ptr<WCHAR[]> data;

  const BYTE* Bytes() const noexcept { return reinterpret_cast<const BYTE*>(data.get()); }
};

// What writing one entry changed. A write creates keys only from some depth on,
// as a missing key can have no keys below it.
struct EntryChange {
  std::size_t firstCreated = 0;  // the shallowest key that the write created; 0 for none
  std::size_t lastCreated = 0;   // the deepest
  bool valueSet = false;
  DefaultValue replaced;  // what the value was, when its key was there before
};

// Creates the keys on the way to `path` that are missing, one at a time, so
// that each key the write creates is known, then sets the last key's default
// value to the text. True when the value was set; `change` tells what was
// changed either way.
bool WriteRegistryEntry(HKEY root, const char* path, const char* text,
                        EntryChange& change) noexcept;
bool WriteRegistryEntry(HKEY root, const char* path, const WCHAR* text,
                        EntryChange& change) noexcept;

// Puts back the value that the write replaced, or removes what it created,
// deepest key first. Keys that it did not create stay. True when all of it
// was taken back.
bool UndoRegistryEntry(HKEY root, const char* path, const EntryChange& change) noexcept;

// The default value of an open key. A Windows error code: ERROR_SUCCESS also
// when the key has no default value, which `value.present` then tells.
LONG ReadDefaultValue(HKEY key, DefaultValue& value) noexcept;

}  // namespace mirvane

#endif
