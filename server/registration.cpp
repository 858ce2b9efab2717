// Self-registration: the component's entries as one table, the two entry points
// that write and remove them, and the registry operations beneath.
#include "registration.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "dll_main.h"
#include "mirvane.h"

namespace mirvane {
namespace {

const char kFriendlyName[] = "Expression Tovrel 1.0";
const char kVersionIndependentProgId[] = "Expression.Tovrel";
const char kProgId[] = "Expression.Tovrel.1";

constexpr std::size_t kClsidTextBytes = 39;
constexpr std::size_t kClassKeyChars = 64;
constexpr DWORD kModulePathChars = 512;
constexpr std::size_t kEntryKeyPathChars = 1024;
constexpr DWORD kChildNameChars = 256;

// The CLSID as registry text, and the class key "CLSID\{...}" made of it.
struct ClassKey {
  char clsidText[kClsidTextBytes];
  char path[kClassKeyChars];
};

// The keys under HKEY_CLASSES_ROOT that belong to the component.
struct ComponentKeys {
  const ClassKey& classKey;
  const char* versionIndependentProgId;
  const char* progId;
};

// One default value: that of the key keyName, or of its subkey subkeyName.
struct RegistryEntry {
  const char* keyName;
  const char* subkeyName;  // null for the key itself
  const char* text;        // null when the value is the wide text
  const WCHAR* wideText;   // null when the text could not be had
};

// The entries in the order in which they are written. modulePath is null when
// it could not be read.
std::array<RegistryEntry, 9> EntriesOf(const ComponentKeys& keys, const char* friendlyName,
                                       const WCHAR* modulePath) {
  const char* const classKey = keys.classKey.path;
  const char* const clsidText = keys.classKey.clsidText;
  return {{
      {classKey, nullptr, friendlyName, nullptr},
      {classKey, "InprocServer32", nullptr, modulePath},
      {classKey, "ProgID", keys.progId, nullptr},
      {classKey, "VersionIndependentProgID", keys.versionIndependentProgId, nullptr},
      {keys.versionIndependentProgId, nullptr, friendlyName, nullptr},
      {keys.versionIndependentProgId, "CLSID", clsidText, nullptr},
      {keys.versionIndependentProgId, "CurVer", keys.progId, nullptr},
      {keys.progId, nullptr, friendlyName, nullptr},
      {keys.progId, "CLSID", clsidText, nullptr},
  }};
}

// The trees that unregistration removes, in this order: the keys at the top of
// the entries.
std::array<const char*, 3> TreesOf(const ComponentKeys& keys) {
  return {keys.classKey.path, keys.versionIndependentProgId, keys.progId};
}

bool ComposeClassKey(REFCLSID clsid, ClassKey& key) {
  if (!FormatClsid(clsid, key.clsidText, kClsidTextBytes)) return false;
  const int length = std::snprintf(key.path, kClassKeyChars, "CLSID\\%s", key.clsidText);
  return length > 0 && static_cast<std::size_t>(length) < kClassKeyChars;
}

// A path cut to fit the buffer would send COM to a file that is not there.
bool ReadModulePath(HINSTANCE module, WCHAR* path, DWORD capacity) {
  const DWORD length = GetModuleFileNameW(module, path, capacity);
  return length != 0 && length < capacity;
}

bool WriteEntry(const RegistryEntry& entry) {
  if (entry.text != nullptr) return WriteRegistryEntry(entry.keyName, entry.subkeyName, entry.text);
  return entry.wideText != nullptr &&
         WriteRegistryEntry(entry.keyName, entry.subkeyName, entry.wideText);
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

// A path that does not fit is no entry: nothing is created for it.
bool CreateEntryKey(const char* keyName, const char* subkeyName, HKEY* key) {
  char path[kEntryKeyPathChars];
  const int length = subkeyName == nullptr
                         ? std::snprintf(path, sizeof path, "%s", keyName)
                         : std::snprintf(path, sizeof path, "%s\\%s", keyName, subkeyName);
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
  const DWORD size = static_cast<DWORD>((TextLength(text) + 1) * sizeof(WCHAR));
  return RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) ==
         ERROR_SUCCESS;
}

template <typename Char>
bool WriteDefaultValue(const char* keyName, const char* subkeyName, const Char* valueText) {
  HKEY key;
  if (!CreateEntryKey(keyName, subkeyName, &key)) return false;
  const bool written = SetDefaultValue(key, valueText);
  RegCloseKey(key);
  return written;
}

// The registry form is ASCII: each wide character narrows to one byte.
bool NarrowAscii(const WCHAR* wide, char* buffer, std::size_t limit) {
  for (std::size_t i = 0; i < limit; ++i) {
    if (wide[i] >= 0x80) return false;
    buffer[i] = static_cast<char>(wide[i]);
    if (wide[i] == 0) return true;
  }
  return false;
}

}  // namespace

HRESULT RegisterServer(HINSTANCE module, REFCLSID clsid, const char* friendlyName,
                       const char* versionIndependentProgId, const char* progId) noexcept {
  ClassKey classKey;
  if (!ComposeClassKey(clsid, classKey)) return SELFREG_E_CLASS;
  WCHAR modulePath[kModulePathChars];
  const bool pathRead = ReadModulePath(module, modulePath, kModulePathChars);
  const ComponentKeys keys{classKey, versionIndependentProgId, progId};
  bool written = true;
  for (const RegistryEntry& entry :
       EntriesOf(keys, friendlyName, pathRead ? modulePath : nullptr)) {
    written &= WriteEntry(entry);
  }
  return written ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterServer(REFCLSID clsid, const char* versionIndependentProgId,
                         const char* progId) noexcept {
  ClassKey classKey;
  if (!ComposeClassKey(clsid, classKey)) return SELFREG_E_CLASS;
  bool removed = true;
  for (const char* tree : TreesOf({classKey, versionIndependentProgId, progId})) {
    removed &= RemoveTree(tree);
  }
  return removed ? S_OK : SELFREG_E_CLASS;
}

bool FormatClsid(REFCLSID clsid, char* buffer, std::size_t limit) noexcept {
  if (limit == 0) return false;
  LPOLESTR wide = nullptr;
  bool formatted = false;
  if (SUCCEEDED(StringFromCLSID(clsid, &wide))) {
    formatted = NarrowAscii(wide, buffer, limit);
    CoTaskMemFree(wide);
  }
  if (!formatted) buffer[0] = '\0';
  return formatted;
}

bool WriteRegistryEntry(const char* keyName, const char* subkeyName,
                        const char* valueText) noexcept {
  return WriteDefaultValue(keyName, subkeyName, valueText);
}

bool WriteRegistryEntry(const char* keyName, const char* subkeyName,
                        const WCHAR* valueText) noexcept {
  return WriteDefaultValue(keyName, subkeyName, valueText);
}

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

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  return mirvane::RegisterServer(mirvane::moduleHandle, CLSID_ExpressionTovrel,
                                 mirvane::kFriendlyName, mirvane::kVersionIndependentProgId,
                                 mirvane::kProgId);
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return mirvane::UnregisterServer(CLSID_ExpressionTovrel, mirvane::kVersionIndependentProgId,
                                   mirvane::kProgId);
}
