// SPDX-License-Identifier: MIT
#include "registry_entry.h"

#include <cstring>
#include <new>

namespace mirvane {
namespace {

// The prefix of a path that ends at one of its keys, terminated.
class KeyPrefix {
 public:
  KeyPrefix(const char* path, std::size_t end) noexcept {
    std::memcpy(text, path, end);
    text[end] = '\0';
  }

  const char* Text() const noexcept { return text; }

 private:
  char text[kKeyPathChars];
};

std::size_t KeyEnd(const char* path, std::size_t start) {
  return start + std::strcspn(path + start, "\\");
}

// 0 above the first key.
std::size_t ParentKeyEnd(const char* path, std::size_t end) {
  while (end > 0) {
    if (path[--end] == '\\') return end;
  }
  return 0;
}

// The keys are created one at a time, for the answer of each call tells
// whether that one key was created; the last stays open.
bool CreateEntryKey(HKEY root, const char* path, EntryChange& change, HKEY* key) {
  const std::size_t length = std::strlen(path);
  if (length == 0 || length >= kKeyPathChars) return false;
  for (std::size_t start = 0;;) {
    const std::size_t end = KeyEnd(path, start);
    DWORD disposition = 0;
    if (RegCreateKeyExA(root, KeyPrefix(path, end).Text(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, key, &disposition) != ERROR_SUCCESS) {
      return false;
    }
    if (disposition == REG_CREATED_NEW_KEY) {
      if (change.firstCreated == 0) change.firstCreated = end;
      change.lastCreated = end;
    }
    if (end == length) return true;
    RegCloseKey(*key);
    start = end + 1;
  }
}

std::size_t TextLength(const WCHAR* text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// The stored length counts the terminating zero, as REG_SZ values carry it.
bool SetDefaultValue(HKEY key, const char* text) {
  const DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
  return RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) ==
         ERROR_SUCCESS;
}

bool SetDefaultValue(HKEY key, const WCHAR* text) {
  const DWORD size = static_cast<DWORD>((TextLength(text) + 1) * sizeof(WCHAR));
  return RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) ==
         ERROR_SUCCESS;
}

// A value that cannot be read first is not overwritten: it could not be put
// back.
template <typename Char>
bool WriteDefaultValue(HKEY root, const char* path, const Char* text, EntryChange& change) {
  HKEY key;
  if (!CreateEntryKey(root, path, change, &key)) return false;
  const bool keyWasThere = change.lastCreated != std::strlen(path);
  if (keyWasThere && ReadDefaultValue(key, change.replaced) != ERROR_SUCCESS) {
    RegCloseKey(key);
    return false;
  }
  change.valueSet = SetDefaultValue(key, text);
  RegCloseKey(key);
  return change.valueSet;
}

bool RestoreDefaultValue(HKEY root, const char* path, const DefaultValue& value) {
  HKEY key;
  if (RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
  const LONG restored = value.present
                            ? RegSetValueExW(key, nullptr, 0, value.type, value.Bytes(), value.size)
                            : RegDeleteValueA(key, nullptr);
  RegCloseKey(key);
  return restored == ERROR_SUCCESS;
}

}  // namespace

bool WriteRegistryEntry(HKEY root, const char* path, const char* text,
                        EntryChange& change) noexcept {
  return WriteDefaultValue(root, path, text, change);
}

bool WriteRegistryEntry(HKEY root, const char* path, const WCHAR* text,
                        EntryChange& change) noexcept {
  return WriteDefaultValue(root, path, text, change);
}

// A created key takes its value with it. Each key is deleted alone, never with
// a tree: whatever another program put below a key since it was created stays,
// and so does the key.
bool UndoRegistryEntry(HKEY root, const char* path, const EntryChange& change) noexcept {
  if (change.firstCreated == 0) {
    return !change.valueSet || RestoreDefaultValue(root, path, change.replaced);
  }
  bool undone = true;
  for (std::size_t end = change.lastCreated;; end = ParentKeyEnd(path, end)) {
    undone &= RegDeleteKeyA(root, KeyPrefix(path, end).Text()) == ERROR_SUCCESS;
    if (end <= change.firstCreated) return undone;
  }
}

// The size is asked for first; a value that grows in between is reported as
// ERROR_MORE_DATA rather than read in part, and one that goes is none.
LONG ReadDefaultValue(HKEY key, DefaultValue& value) noexcept {
  value = DefaultValue();
  DWORD size = 0;
  LONG status = RegQueryValueExW(key, nullptr, nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.data.reset(new (std::nothrow) WCHAR[(size + 1) / sizeof(WCHAR)]);
    if (!value.data) return ERROR_OUTOFMEMORY;
    value.size = size;
    status = RegQueryValueExW(key, nullptr, nullptr, &value.type,
                              reinterpret_cast<BYTE*>(value.data.get()), &value.size);
  }
  value.present = status == ERROR_SUCCESS;
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

}  // namespace mirvane
