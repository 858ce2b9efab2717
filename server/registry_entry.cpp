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

constexpr std::size_t kValueNameChars = 64;

// The name of a value, or none for the default value, in the wide characters
// that the calls which keep a value's bytes as they are take.
class WideValueName {
 public:
  explicit WideValueName(const char* name) noexcept : isDefault(name == nullptr) {
    for (std::size_t i = 0; !isDefault && i < kValueNameChars; ++i) {
      if (static_cast<unsigned char>(name[i]) >= 0x80) return;
      text[i] = static_cast<WCHAR>(name[i]);
      if (name[i] == '\0') {
        fits = true;
        return;
      }
    }
  }

  // False for a name that is not ASCII or does not fit.
  bool Usable() const noexcept { return isDefault || fits; }
  const WCHAR* Text() const noexcept { return isDefault ? nullptr : text; }

 private:
  bool isDefault;
  bool fits = false;
  WCHAR text[kValueNameChars];
};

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

// A value that cannot be read first is not changed: it could not be put back.
bool ReadValuesToChange(HKEY key, const NamedValue& namedValue, EntryChange& change) {
  if (ReadRegistryValue(key, nullptr, change.replaced) != ERROR_SUCCESS) return false;
  return namedValue.name == nullptr ||
         ReadRegistryValue(key, namedValue.name, change.named) == ERROR_SUCCESS;
}

// The value is removed whatever the read found, so that one that came since
// goes too. Only what was read can be put back. "Not found" is no failure when
// the read found none either; when it did, the registry is not as it was read,
// and the write does not go on.
bool RemoveStaleValue(HKEY key, const char* name, EntryChange& change) {
  const LONG deleted = RegDeleteValueA(key, name);
  if (deleted == ERROR_SUCCESS && change.named.present) change.namedName = name;
  return deleted == ERROR_SUCCESS || (deleted == ERROR_FILE_NOT_FOUND && !change.named.present);
}

// In a key that the write created there is nothing to remove, and nothing to
// put back: the key goes with what it holds.
bool WriteNamedValue(HKEY key, const NamedValue& namedValue, bool keyWasThere,
                     EntryChange& change) {
  if (namedValue.name == nullptr) return true;
  if (namedValue.text == nullptr) {
    return !keyWasThere || RemoveStaleValue(key, namedValue.name, change);
  }
  const DWORD size = static_cast<DWORD>(std::strlen(namedValue.text) + 1);
  const bool set =
      RegSetValueExA(key, namedValue.name, 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(namedValue.text), size) == ERROR_SUCCESS;
  if (set && keyWasThere) change.namedName = namedValue.name;
  return set;
}

// A key that the write created holds no value but the ones it sets.
template <typename Char>
bool WriteDefaultValue(HKEY root, const char* path, const Char* text, const NamedValue& namedValue,
                       EntryChange& change) {
  HKEY key;
  if (!CreateEntryKey(root, path, change, &key)) return false;
  const bool keyWasThere = change.lastCreated != std::strlen(path);
  bool written = !keyWasThere || ReadValuesToChange(key, namedValue, change);
  if (written) {
    change.valueSet = SetDefaultValue(key, text);
    written = change.valueSet && WriteNamedValue(key, namedValue, keyWasThere, change);
  }
  RegCloseKey(key);
  return written;
}

bool RestoreValue(HKEY root, const char* path, const char* name, const RegistryValue& value) {
  HKEY key;
  if (RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
  const WideValueName wideName(name);
  const LONG restored =
      value.present ? RegSetValueExW(key, wideName.Text(), 0, value.type, value.Bytes(), value.size)
                    : RegDeleteValueA(key, name);
  RegCloseKey(key);
  return restored == ERROR_SUCCESS;
}

}  // namespace

bool WriteRegistryEntry(HKEY root, const char* path, const char* text, EntryChange& change,
                        const NamedValue& namedValue) noexcept {
  return WriteDefaultValue(root, path, text, namedValue, change);
}

bool WriteRegistryEntry(HKEY root, const char* path, const WCHAR* text, EntryChange& change,
                        const NamedValue& namedValue) noexcept {
  return WriteDefaultValue(root, path, text, namedValue, change);
}

// A created key takes its value with it. Each key is deleted alone, never with
// a tree: whatever another program put below a key since it was created stays,
// and so does the key.
bool UndoRegistryEntry(HKEY root, const char* path, const EntryChange& change) noexcept {
  if (change.firstCreated == 0) {
    const bool putBack =
        change.namedName == nullptr || RestoreValue(root, path, change.namedName, change.named);
    return (!change.valueSet || RestoreValue(root, path, nullptr, change.replaced)) && putBack;
  }
  bool undone = true;
  for (std::size_t end = change.lastCreated;; end = ParentKeyEnd(path, end)) {
    undone &= RegDeleteKeyA(root, KeyPrefix(path, end).Text()) == ERROR_SUCCESS;
    if (end <= change.firstCreated) return undone;
  }
}

// The size is asked for first; a value that grows in between is reported as
// ERROR_MORE_DATA rather than read in part, and one that goes is none.
LONG ReadRegistryValue(HKEY key, const char* name, RegistryValue& value) noexcept {
  value = RegistryValue();
  const WideValueName wideName(name);
  if (!wideName.Usable()) return ERROR_INVALID_PARAMETER;
  DWORD size = 0;
  LONG status = RegQueryValueExW(key, wideName.Text(), nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.data.reset(new (std::nothrow) WCHAR[(size + 1) / sizeof(WCHAR)]);
    if (!value.data) return ERROR_OUTOFMEMORY;
    value.size = size;
    status = RegQueryValueExW(key, wideName.Text(), nullptr, &value.type,
                              reinterpret_cast<BYTE*>(value.data.get()), &value.size);
  }
  value.present = status == ERROR_SUCCESS;
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

}  // namespace mirvane
