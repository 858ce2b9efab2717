// SPDX-License-Identifier: MIT
// Self-registration: the two drivers that write the module's component's table
// and remove its trees under a root of classes, the depth-first removal of a
// tree, and the three entry points.
#include "registration.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "dll_main.h"
#include "module_path.h"
#include "registration_table.h"
#include "registry_entry.h"

namespace mirvane {

const ClassesRoot kClassesRoot{HKEY_CLASSES_ROOT, ""};
const ClassesRoot kCurrentUserClasses{HKEY_CURRENT_USER, "Software\\Classes"};

namespace {

using EntryChanges = std::array<EntryChange, kMaxEntries>;

// The folder of a module's file, with its final separator, as Windows
// Installer writes a folder.
std::unique_ptr<WCHAR[]> FolderOf(const WCHAR* path) {
  std::size_t length = 0;
  std::size_t folderLength = 0;
  for (; path[length] != 0; ++length) {
    if (path[length] == '\\' || path[length] == '/') folderLength = length + 1;
  }
  std::unique_ptr<WCHAR[]> folder(new (std::nothrow) WCHAR[folderLength + 1]);
  if (folder) {
    std::copy(path, path + folderLength, folder.get());
    folder[folderLength] = 0;
  }
  return folder;
}

// The key path below the root's predefined key; a path that does not fit is
// none.
bool ComposeKeyPath(const ClassesRoot& root, const char* keyName, const char* subkeyName,
                    char (&path)[kKeyPathChars]) {
  const char* const rootSeparator = *root.path == '\0' ? "" : "\\";
  const char* const subkeySeparator = subkeyName == nullptr ? "" : "\\";
  const int length =
      std::snprintf(path, kKeyPathChars, "%s%s%s%s%s", root.path, rootSeparator, keyName,
                    subkeySeparator, subkeyName == nullptr ? "" : subkeyName);
  return length > 0 && static_cast<std::size_t>(length) < kKeyPathChars;
}

bool WriteEntry(const ClassesRoot& root, const RegistryEntry& entry, EntryChange& change) {
  char path[kKeyPathChars];
  if (!ComposeKeyPath(root, entry.keyName, entry.subkeyName, path)) return false;
  if (entry.text != nullptr) {
    return WriteRegistryEntry(root.key, path, entry.text, change, entry.namedValue);
  }
  return WriteRegistryEntry(root.key, path, entry.wideText, change, entry.namedValue);
}

// Last entry first, so that keys below others go first.
void UndoEntries(const ClassesRoot& root, const RegistrationTable& table,
                 const EntryChanges& changes, std::size_t written) {
  while (written > 0) {
    --written;
    const RegistryEntry& entry = table.entries[written];
    char path[kKeyPathChars];
    if (ComposeKeyPath(root, entry.keyName, entry.subkeyName, path)) {
      UndoRegistryEntry(root.key, path, changes[written]);
    }
  }
}

template <typename Char>
Char LowerAscii(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

constexpr DWORD kChildNameChars = 256;

// Key names compare without regard to case.
bool SameKeyName(const char* left, const char* right) {
  for (; LowerAscii(*left) == LowerAscii(*right); ++left, ++right) {
    if (*left == '\0') return true;
  }
  return false;
}

// A tree that is not there has nothing left to remove. "Not found" may also
// come from a child that went away while the tree was being removed, so the
// top key is looked for once more before the tree counts as gone.
bool RemoveTree(const ClassesRoot& root, const char* name, const char* subkeyName = nullptr,
                const char* lastChild = nullptr) {
  char path[kKeyPathChars];
  if (!ComposeKeyPath(root, name, subkeyName, path)) return false;
  const LONG deleted = DeleteRegistryTree(root.key, path, lastChild);
  if (deleted != ERROR_FILE_NOT_FOUND) return deleted == ERROR_SUCCESS;
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExA(root.key, path, 0, KEY_ALL_ACCESS, &key);
  if (opened == ERROR_SUCCESS) RegCloseKey(key);
  return opened == ERROR_FILE_NOT_FOUND;
}

// Whether the wide text is the ASCII text, without regard to case; it may end
// in any number of terminators.
bool SameAsciiText(const WCHAR* text, std::size_t units, const char* ascii) {
  const std::size_t length = std::strlen(ascii);
  if (units < length) return false;
  for (std::size_t i = 0; i < units; ++i) {
    const WCHAR expected = i < length ? static_cast<unsigned char>(ascii[i]) : 0;
    if (LowerAscii(text[i]) != LowerAscii(expected)) return false;
  }
  return true;
}

// COM reads a CLSID's text without regard to case.
bool NamesClsid(const RegistryValue& value, const char* clsidText) {
  if (!value.present || value.type != REG_SZ) return false;
  return SameAsciiText(value.data.get(), value.size / sizeof(WCHAR), clsidText);
}

enum class ProgIdOwner { kThisClass, kAnotherOrNone, kUnknown };

ProgIdOwner OwnerOf(const ClassesRoot& root, const char* progId, const char* clsidText) {
  char path[kKeyPathChars];
  if (!ComposeKeyPath(root, progId, "CLSID", path)) return ProgIdOwner::kUnknown;
  HKEY key;
  const LONG opened = RegOpenKeyExA(root.key, path, 0, KEY_ALL_ACCESS, &key);
  if (opened == ERROR_FILE_NOT_FOUND) return ProgIdOwner::kAnotherOrNone;
  if (opened != ERROR_SUCCESS) return ProgIdOwner::kUnknown;
  RegistryValue value;
  const LONG read = ReadRegistryValue(key, nullptr, value);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return ProgIdOwner::kUnknown;
  return NamesClsid(value, clsidText) ? ProgIdOwner::kThisClass : ProgIdOwner::kAnotherOrNone;
}

// Another product that has since registered the ProgID for its own class keeps
// it; so does one whose key names no class at all. The CLSID key goes last, so
// that a removal cut short leaves a ProgID that still names our class, which a
// later unregistration removes.
bool RemoveProgId(const ClassesRoot& root, const char* progId, const char* clsidText) {
  switch (OwnerOf(root, progId, clsidText)) {
    case ProgIdOwner::kThisClass:
      return RemoveTree(root, progId, nullptr, "CLSID");
    case ProgIdOwner::kAnotherOrNone:
      return true;
    case ProgIdOwner::kUnknown:
      break;
  }
  return false;
}

enum class Children { kNoKey, kNone, kSome, kUnknown };

Children ChildrenOf(const ClassesRoot& root, const char* name, const char* subkeyName) {
  char path[kKeyPathChars];
  if (!ComposeKeyPath(root, name, subkeyName, path)) return Children::kUnknown;
  HKEY key;
  const LONG opened = RegOpenKeyExA(root.key, path, 0, KEY_ALL_ACCESS, &key);
  if (opened == ERROR_FILE_NOT_FOUND) return Children::kNoKey;
  if (opened != ERROR_SUCCESS) return Children::kUnknown;
  char childName[kChildNameChars];
  DWORD childNameLength = kChildNameChars;
  FILETIME lastWriteTime;
  const LONG listed =
      RegEnumKeyExA(key, 0, childName, &childNameLength, nullptr, nullptr, nullptr, &lastWriteTime);
  RegCloseKey(key);
  if (listed == ERROR_SUCCESS) return Children::kSome;
  return listed == ERROR_NO_MORE_ITEMS ? Children::kNone : Children::kUnknown;
}

// Removes the tree when the key below it holds no subkey.
bool RemoveTreeWhenEmpty(const ClassesRoot& root, const char* name, const char* emptyKey) {
  switch (ChildrenOf(root, name, emptyKey)) {
    case Children::kNoKey:
    case Children::kNone:
      return RemoveTree(root, name);
    case Children::kSome:
      return true;
    case Children::kUnknown:
      break;
  }
  return false;
}

// On 64-bit Windows the 64-bit and the 32-bit registrations share the
// library's key, each with its own file below the version: ours goes, and the
// version's key with its flags and folder only when no other system's file is
// left; the library's key goes when no version is left. The interfaces' keys
// are each system's own. The keys that hold all libraries and all interfaces
// go when registration made them, under a user's classes that had none: when
// nothing is left in them.
bool RemoveTypeLibrary(const ClassesRoot& root, const TypeLibraryDescription& library,
                       const ComponentKeys& keys) {
  bool removed = true;
  for (std::size_t i = 0; i < library.interfaceCount; ++i) {
    removed &= RemoveTree(root, keys.interfaceKeys[i]);
  }
  removed &= RemoveTree(root, keys.versionKey, kTypeLibraryPlatformKey);
  const char languageNeutral[] = "0";
  removed = removed && RemoveTreeWhenEmpty(root, keys.versionKey, languageNeutral);
  removed = removed && RemoveTreeWhenEmpty(root, keys.typeLibraryKey, nullptr);
  removed = removed && RemoveTreeWhenEmpty(root, "TypeLib", nullptr);
  return removed && RemoveTreeWhenEmpty(root, "Interface", nullptr);
}

// A longer text is told apart by its first character past "user".
bool NamesTheCurrentUser(LPCWSTR cmdLine) {
  const char kUser[] = "user";
  if (cmdLine == nullptr) return false;
  std::size_t length = 0;
  while (length < sizeof kUser && cmdLine[length] != 0) ++length;
  return SameAsciiText(cmdLine, length, kUser);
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

// What "taking back" means, when keys were there before the call (a
// registration over an earlier one, or a ProgID key of another product): the
// call removes only the keys that it created, for any other key may hold what
// others put there, and in each key that was there it puts back the values
// that it overwrote, or removes those it added. The registry is then as the
// call found it.
HRESULT RegisterServer(const ComponentDescription& component, const ClassesRoot& root,
                       HINSTANCE module) noexcept {
  ComponentKeys keys;
  if (!ComposeComponentKeys(component, keys)) return SELFREG_E_CLASS;
  const std::unique_ptr<WCHAR[]> modulePath = ReadModulePath(module);
  if (!modulePath) return SELFREG_E_CLASS;
  const std::unique_ptr<WCHAR[]> folderPath = FolderOf(modulePath.get());
  if (!folderPath) return SELFREG_E_CLASS;
  const RegistrationTable table = TableOf(component, keys, modulePath.get(), folderPath.get());
  EntryChanges changes;
  for (std::size_t i = 0; i < table.count; ++i) {
    if (!WriteEntry(root, table.entries[i], changes[i])) {
      UndoEntries(root, table, changes, i + 1);
      return SELFREG_E_CLASS;
    }
  }
  return S_OK;
}

HRESULT UnregisterServer(const ComponentDescription& component, const ClassesRoot& root) noexcept {
  ComponentKeys keys;
  if (!ComposeComponentKeys(component, keys)) return SELFREG_E_CLASS;
  bool removed = RemoveTree(root, keys.classKey);
  removed &= RemoveProgId(root, component.versionIndependentProgId, keys.clsidText);
  removed &= RemoveProgId(root, component.progId, keys.clsidText);
  if (component.typeLibrary != nullptr) {
    removed &= RemoveTypeLibrary(root, *component.typeLibrary, keys);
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

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  return mirvane::RegisterServer(mirvane::ModuleComponent(), mirvane::kClassesRoot,
                                 mirvane::moduleHandle);
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return mirvane::UnregisterServer(mirvane::ModuleComponent(), mirvane::kClassesRoot);
}

// "user", in any case, is the only command line: registration for the
// current user, without administrator rights.
extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR cmdLine) {
  if (!mirvane::NamesTheCurrentUser(cmdLine)) return E_INVALIDARG;
  const mirvane::ComponentDescription& component = mirvane::ModuleComponent();
  if (!install) return mirvane::UnregisterServer(component, mirvane::kCurrentUserClasses);
  return mirvane::RegisterServer(component, mirvane::kCurrentUserClasses, mirvane::moduleHandle);
}
