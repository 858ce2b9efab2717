#include "registry_tree.h"

namespace mirvane {
namespace {

constexpr DWORD kChildNameChars = 256;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Key names compare without regard to case.
bool SameKeyName(const char* left, const char* right) {
  for (; LowerAscii(*left) == LowerAscii(*right); ++left, ++right) {
    if (*left == '\0') return true;
  }
  return false;
}

}  // namespace

// The next child to remove is always asked for at the same index: removing one
// lets the next move up, and an index that counted on would skip keys. That
// index is 0, or 1 once the child that goes last is the first one left.
LONG DeleteRegistryTree(HKEY parent, const char* keyName, const char* lastChild) noexcept {
  HKEY key;
  const LONG opened = RegOpenKeyExA(parent, keyName, 0, KEY_ALL_ACCESS, &key);
  if (opened != ERROR_SUCCESS) return opened;
  DWORD index = 0;
  LONG listed;
  for (;;) {
    char childName[kChildNameChars];
    DWORD childNameLength = kChildNameChars;
    FILETIME lastWriteTime;
    listed = RegEnumKeyExA(key, index, childName, &childNameLength, nullptr, nullptr, nullptr,
                           &lastWriteTime);
    if (listed != ERROR_SUCCESS) break;
    if (index == 0 && lastChild != nullptr && SameKeyName(childName, lastChild)) {
      index = 1;
      continue;
    }
    const LONG childDeleted = DeleteRegistryTree(key, childName);
    if (childDeleted != ERROR_SUCCESS) {
      RegCloseKey(key);
      return childDeleted;
    }
  }
  // The last child goes only once it is the only one left.
  if (index == 1) {
    const LONG lastDeleted =
        listed == ERROR_NO_MORE_ITEMS ? DeleteRegistryTree(key, lastChild) : listed;
    if (lastDeleted != ERROR_SUCCESS) {
      RegCloseKey(key);
      return lastDeleted;
    }
  }
  RegCloseKey(key);
  return RegDeleteKeyA(parent, keyName);
}

}  // namespace mirvane
