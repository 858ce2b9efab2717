// RegisterServer and UnregisterServer: the component's entries as a whole.
#include "registration.h"

#include <cstdio>

namespace mirvane {

namespace {

constexpr std::size_t kClsidTextBytes = 39;
constexpr std::size_t kClassKeyChars = 64;
constexpr DWORD kModulePathChars = 512;

// A path cut to fit the buffer would send COM to a file that is not there.
bool ReadModulePath(HINSTANCE module, WCHAR* path, DWORD capacity) {
  const DWORD length = GetModuleFileNameW(module, path, capacity);
  return length != 0 && length < capacity;
}

bool ComposeClassKey(REFCLSID clsid, char* clsidText, char* classKey) {
  if (!FormatClsid(clsid, clsidText, kClsidTextBytes)) return false;
  const int length = std::snprintf(classKey, kClassKeyChars, "CLSID\\%s", clsidText);
  return length > 0 && static_cast<std::size_t>(length) < kClassKeyChars;
}

// A tree that is not there has nothing left to remove. "Not found" may also
// come from a child that went away while the tree was being removed, so the
// top key is looked for once more before the tree counts as gone.
bool RemoveTree(const char* name) {
  const LONG deleted = DeleteRegistryTree(HKEY_CLASSES_ROOT, name);
  if (deleted != ERROR_FILE_NOT_FOUND) return deleted == ERROR_SUCCESS;
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExA(HKEY_CLASSES_ROOT, name, 0, KEY_ALL_ACCESS, &key);
  if (opened == ERROR_SUCCESS) RegCloseKey(key);
  return opened == ERROR_FILE_NOT_FOUND;
}

}  // namespace

HRESULT RegisterServer(HINSTANCE module, REFCLSID clsid, const char* friendlyName,
                       const char* versionIndependentProgId, const char* progId) noexcept {
  WCHAR modulePath[kModulePathChars];
  const bool pathRead = ReadModulePath(module, modulePath, kModulePathChars);
  char clsidText[kClsidTextBytes];
  char classKey[kClassKeyChars];
  if (!ComposeClassKey(clsid, clsidText, classKey)) return SELFREG_E_CLASS;

  bool written = true;
  written &= WriteRegistryEntry(classKey, nullptr, friendlyName);
  written &= pathRead && WriteRegistryEntry(classKey, "InprocServer32", modulePath);
  written &= WriteRegistryEntry(classKey, "ProgID", progId);
  written &= WriteRegistryEntry(classKey, "VersionIndependentProgID", versionIndependentProgId);
  written &= WriteRegistryEntry(versionIndependentProgId, nullptr, friendlyName);
  written &= WriteRegistryEntry(versionIndependentProgId, "CLSID", clsidText);
  written &= WriteRegistryEntry(versionIndependentProgId, "CurVer", progId);
  written &= WriteRegistryEntry(progId, nullptr, friendlyName);
  written &= WriteRegistryEntry(progId, "CLSID", clsidText);
  return written ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterServer(REFCLSID clsid, const char* versionIndependentProgId,
                         const char* progId) noexcept {
  char clsidText[kClsidTextBytes];
  char classKey[kClassKeyChars];
  if (!ComposeClassKey(clsid, clsidText, classKey)) return SELFREG_E_CLASS;

  bool removed = true;
  removed &= RemoveTree(classKey);
  removed &= RemoveTree(versionIndependentProgId);
  removed &= RemoveTree(progId);
  return removed ? S_OK : SELFREG_E_CLASS;
}

}  // namespace mirvane
