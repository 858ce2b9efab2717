// SPDX-License-Identifier: MIT
// Self-registration: the component's entries as one table, the two drivers that
// write and remove them under a root of classes, the depth-first removal of a
// tree, and the three entry points.
#include "registration.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "dll_main.h"
#include "mirvane.h"
#include "registry_entry.h"

namespace mirvane {

const ClassesRoot kClassesRoot{HKEY_CLASSES_ROOT, ""};
const ClassesRoot kCurrentUserClasses{HKEY_CURRENT_USER, "Software\\Classes"};

namespace {

const char kFriendlyName[] = "Expression Tovrel 1.0";
const char kVersionIndependentProgId[] = "Expression.Tovrel";
const char kProgId[] = "Expression.Tovrel.1";

constexpr std::size_t kClsidTextBytes = 39;
constexpr std::size_t kClassKeyChars = 64;
// GetModuleFileNameW gives at most 32,767 characters and the terminator.
constexpr DWORD kFirstModulePathChars = 260;
constexpr DWORD kLongestModulePathChars = 32768;

// The CLSID as registry text, and the class key "CLSID\{...}" made of it.
struct ClassKey {
  char clsidText[kClsidTextBytes];
  char path[kClassKeyChars];
};

// One default value: that of the key keyName, or of its subkey subkeyName.
struct RegistryEntry {
  const char* keyName;
  const char* subkeyName;  // null for the key itself
  const char* text;        // null when the value is the wide text
  const WCHAR* wideText;
  const char* staleValueName;  // a value that the key must not hold, or null
};

// The class is registered without a threading model, so that COM keeps its
// objects in the main single-threaded apartment, one thread at a time. One
// left in our class key by an older build, an edit or a tool would let COM hand
// an object to any thread ("Both", "Free") or to any single-threaded
// apartment.
const char kThreadingModel[] = "ThreadingModel";

constexpr std::size_t kEntryCount = 9;
using ComponentEntries = std::array<RegistryEntry, kEntryCount>;
using EntryChanges = std::array<EntryChange, kEntryCount>;

// The entries in the order in which they are written: each key before the
// keys below it.
ComponentEntries EntriesOf(const ClassKey& classKey, const WCHAR* modulePath) {
  const char* const key = classKey.path;
  const char* const clsidText = classKey.clsidText;
  return {{
      {key, nullptr, kFriendlyName, nullptr, nullptr},
      {key, "InprocServer32", nullptr, modulePath, kThreadingModel},
      {key, "ProgID", kProgId, nullptr, nullptr},
      {key, "VersionIndependentProgID", kVersionIndependentProgId, nullptr, nullptr},
      {kVersionIndependentProgId, nullptr, kFriendlyName, nullptr, nullptr},
      {kVersionIndependentProgId, "CLSID", clsidText, nullptr, nullptr},
      {kVersionIndependentProgId, "CurVer", kProgId, nullptr, nullptr},
      {kProgId, nullptr, kFriendlyName, nullptr, nullptr},
      {kProgId, "CLSID", clsidText, nullptr, nullptr},
  }};
}

bool ComposeClassKey(ClassKey& key) {
  if (!FormatClsid(CLSID_ExpressionTovrel, key.clsidText, kClsidTextBytes)) return false;
  const int length = std::snprintf(key.path, kClassKeyChars, "CLSID\\%s", key.clsidText);
  return length > 0 && static_cast<std::size_t>(length) < kClassKeyChars;
}

// A path cut to fit the buffer would send COM to a file that is not there, so
// the buffer grows while the path is cut, up to the longest path there is.
std::unique_ptr<WCHAR[]> ReadModulePath(HINSTANCE module) {
  for (DWORD capacity = kFirstModulePathChars;;
       capacity = std::min(2 * capacity, kLongestModulePathChars)) {
    std::unique_ptr<WCHAR[]> path(new (std::nothrow) WCHAR[capacity]);
    if (!path) return nullptr;
    const DWORD length = GetModuleFileNameW(module, path.get(), capacity);
    if (length == 0) return nullptr;
    if (length < capacity) return path;
    if (capacity == kLongestModulePathChars) return nullptr;
  }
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
    return WriteRegistryEntry(root.key, path, entry.text, change, entry.staleValueName);
  }
  return WriteRegistryEntry(root.key, path, entry.wideText, change, entry.staleValueName);
}

// Last entry first, so that keys below others go first.
void UndoEntries(const ClassesRoot& root, const ComponentEntries& entries,
                 const EntryChanges& changes, std::size_t written) {
  while (written > 0) {
    --written;
    char path[kKeyPathChars];
    if (ComposeKeyPath(root, entries[written].keyName, entries[written].subkeyName, path)) {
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
bool RemoveTree(const ClassesRoot& root, const char* name, const char* lastChild = nullptr) {
  char path[kKeyPathChars];
  if (!ComposeKeyPath(root, name, nullptr, path)) return false;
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
      return RemoveTree(root, progId, "CLSID");
    case ProgIdOwner::kAnotherOrNone:
      return true;
    case ProgIdOwner::kUnknown:
      break;
  }
  return false;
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
// others put there, and in each key that was there it puts back the default
// value that it overwrote, or removes the one it added. The registry is then
// as the call found it.
HRESULT RegisterServer(const ClassesRoot& root, HINSTANCE module) noexcept {
  ClassKey classKey;
  if (!ComposeClassKey(classKey)) return SELFREG_E_CLASS;
  const std::unique_ptr<WCHAR[]> modulePath = ReadModulePath(module);
  if (!modulePath) return SELFREG_E_CLASS;
  const ComponentEntries entries = EntriesOf(classKey, modulePath.get());
  EntryChanges changes;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!WriteEntry(root, entries[i], changes[i])) {
      UndoEntries(root, entries, changes, i + 1);
      return SELFREG_E_CLASS;
    }
  }
  return S_OK;
}

HRESULT UnregisterServer(const ClassesRoot& root) noexcept {
  ClassKey classKey;
  if (!ComposeClassKey(classKey)) return SELFREG_E_CLASS;
  bool removed = RemoveTree(root, classKey.path);
  removed &= RemoveProgId(root, kVersionIndependentProgId, classKey.clsidText);
  removed &= RemoveProgId(root, kProgId, classKey.clsidText);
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
  return mirvane::RegisterServer(mirvane::kClassesRoot, mirvane::moduleHandle);
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return mirvane::UnregisterServer(mirvane::kClassesRoot);
}

// "user", in any case, is the only command line: registration for the
// current user, without administrator rights.
extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR cmdLine) {
  if (!mirvane::NamesTheCurrentUser(cmdLine)) return E_INVALIDARG;
  if (!install) return mirvane::UnregisterServer(mirvane::kCurrentUserClasses);
  return mirvane::RegisterServer(mirvane::kCurrentUserClasses, mirvane::moduleHandle);
}
