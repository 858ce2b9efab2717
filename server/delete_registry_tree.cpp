// DeleteRegistryTree: a key and everything below it.
#include "registration.h"

namespace mirvane {

namespace {

constexpr DWORD kChildNameChars = 256;

}  // namespace

// The child is always asked for at index 0: removing one lets the next move up,
// and an index that counted on would skip keys.
LONG DeleteRegistryTree(HKEY parent, const char* keyName) noexcept {
  HKEY key;
  const LONG opened = RegOpenKeyExA(parent, keyName, 0, KEY_ALL_ACCESS, &key);
  if (opened != ERROR_SUCCESS) return opened;
  for (;;) {
    char childName[kChildNameChars];
    DWORD childNameLength = kChildNameChars;
    FILETIME lastWriteTime;
    if (RegEnumKeyExA(key, 0, childName, &childNameLength, nullptr, nullptr, nullptr,
                      &lastWriteTime) != ERROR_SUCCESS) {
      RegCloseKey(key);
      return RegDeleteKeyA(parent, keyName);
    }
    const LONG childDeleted = DeleteRegistryTree(key, childName);
    if (childDeleted != ERROR_SUCCESS) {
      RegCloseKey(key);
      return childDeleted;
    }
  }
}

}  // namespace mirvane
