// WriteRegistryEntry: one default value under HKEY_CLASSES_ROOT.
#include <cstdio>
#include <cstring>

#include "registration.h"

namespace mirvane {

namespace {

// A write joins the key and subkey names into one path, creates or opens that key under
// HKEY_CLASSES_ROOT and sets its default value as REG_SZ. The two public overloads share one
// template, and the character type of the text picks the ANSI or the wide call; the path is ANSI
// in both. A failure at any step gives false, and a key created before it stays.
constexpr std::size_t kEntryKeyPathChars = 1024;

// A path that does not fit is no entry: nothing is created for it.
bool CreateEntryKey(const char* keyName, const char* subkeyName, HKEY* key) {
  char path[kEntryKeyPathChars];
  const int length = subkeyName == nullptr
                         ? std::snprintf(path, sizeof path, "%s", keyName)
                         : std::snprintf(path, sizeof path, "%s\\%s", keyName, subkeyName);
  // snprintf returns the length the whole path needs without its terminator: 1023 characters fit,
  // 1024 are refused. A negative result is an encoding error.
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return false;
  return RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_ALL_ACCESS, nullptr, key, nullptr) == ERROR_SUCCESS;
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
  // The size is in bytes, not characters: L"abc" gives (3 + 1) * 2 = 8.
  const DWORD size = static_cast<DWORD>((TextLength(text) + 1) * sizeof(WCHAR));
  return RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) ==
         ERROR_SUCCESS;
}

template <typename Char>
bool WriteEntry(const char* keyName, const char* subkeyName, const Char* valueText) {
  HKEY key;
  if (!CreateEntryKey(keyName, subkeyName, &key)) return false;
  const bool written = SetDefaultValue(key, valueText);
  RegCloseKey(key);
  return written;
}

}  // namespace

bool WriteRegistryEntry(const char* keyName, const char* subkeyName,
                        const char* valueText) noexcept {
  return WriteEntry(keyName, subkeyName, valueText);
}

bool WriteRegistryEntry(const char* keyName, const char* subkeyName,
                        const WCHAR* valueText) noexcept {
  return WriteEntry(keyName, subkeyName, valueText);
}

}  // namespace mirvane
