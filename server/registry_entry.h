// SPDX-License-Identifier: MIT
// One entry of a registration: the default value of a key, written so that
// what the write changed can be taken back, and the reading of a value.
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

// A value as it was read: its type and bytes, or none. The bytes are held in
// wide characters, so that a text can be read as one.
struct RegistryValue {
  bool present = false;
  DWORD type = 0;
  DWORD size = 0;  // in bytes
  std::unique_ptr<WCHAR[]> data;

  const BYTE* Bytes() const noexcept { return reinterpret_cast<const BYTE*>(data.get()); }
};

// A named value that an entry writes beside the default value: set to the
// text, or, with no text, a stale value that the key must not hold. No name
// for none. Names are ASCII, of at most 63 characters.
struct NamedValue {
  const char* name = nullptr;
  const char* text = nullptr;
};

// What writing one entry changed. A write creates keys only from some depth on,
// as a missing key can have no keys below it.
struct EntryChange {
  std::size_t firstCreated = 0;  // the shallowest key that the write created; 0 for none
  std::size_t lastCreated = 0;   // the deepest
  bool valueSet = false;
  RegistryValue replaced;           // what the default value was, when its key was there before
  const char* namedName = nullptr;  // the named value that the write set or removed, if it did
  RegistryValue named;              // what that value was
};

// Creates the keys on the way to `path` that are missing, one at a time, so
// that each key the write creates is known, then sets the last key's default
// value to the text and writes the named value: sets it, or removes it when
// the key holds it. True when the key holds the texts and no stale value;
// `change` tells what was changed either way.
bool WriteRegistryEntry(HKEY root, const char* path, const char* text, EntryChange& change,
                        const NamedValue& namedValue = {}) noexcept;
bool WriteRegistryEntry(HKEY root, const char* path, const WCHAR* text, EntryChange& change,
                        const NamedValue& namedValue = {}) noexcept;

// Puts back the values that the write replaced, set and removed, or removes
// what it created, deepest key first. Keys that it did not create stay. True
// when all of it was taken back.
bool UndoRegistryEntry(HKEY root, const char* path, const EntryChange& change) noexcept;

// The value of an open key that is named, or its default value for a null
// name. A Windows error code: ERROR_SUCCESS also when the key has no such
// value, which `value.present` then tells.
LONG ReadRegistryValue(HKEY key, const char* name, RegistryValue& value) noexcept;

}  // namespace mirvane

#endif
