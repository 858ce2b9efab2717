// SPDX-License-Identifier: MIT
// The registry calls over the in-memory store. Each is served under the
// store's lock (see registry_call.h). Only the options that the component
// server uses are supported; others are refused with ERROR_INVALID_PARAMETER
// rather than ignored.
#include "registry.h"

#include <algorithm>
#include <string>
#include <utility>

#include "registry_call.h"
#include "registry_store.h"
#include "utf16.h"

namespace mirvane {
namespace {

using KeyNode = std::shared_ptr<RegistryKeyNode>;

// No C++ exception may reach the caller of a Windows call: running out of
// memory is reported the way Windows reports it.
template <typename Operation>
LONG RunCall(RegistryFunction function, HKEY key, const char* subKey, DWORD index,
             Operation operation) noexcept {
  // The lock is taken inside the try block because locking can throw too. It is held until the
  // operation returns, so an operation must not make another registry call, which would lock the
  // same mutex again.
  try {
    RegistryState& state = TheRegistry();
    const std::lock_guard<std::mutex> lock(state.mutex);
    // RegistryOperation only points at `operation`, which lives in this frame until the call has
    // been served.
    return ServeRegistryCall(state, {function, key, subKey, index}, RegistryOperation(operation));
  } catch (...) {
    return ERROR_OUTOFMEMORY;
  }
}

// An open handle keeps its node alive after the key is deleted, so two failures are told apart: no
// node means the handle is not open, a flagged node means the key is gone.
LONG UsableKey(const KeyNode& node) {
  if (!node) return ERROR_INVALID_HANDLE;
  return node->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

LONG SetValue(const KeyNode& node, std::string name, StoredValue value) {
  const LONG usable = UsableKey(node);
  if (usable != ERROR_SUCCESS) return usable;
  // Type and bytes are replaced together. If the name differs from a stored one only in ASCII
  // case, the existing entry is overwritten and keeps its first spelling.
  node->values[std::move(name)] = std::move(value);
  return ERROR_SUCCESS;
}

// Needs at least one name, since back() on an empty list is undefined; RegDeleteKeyA checks this.
// For A\B\C the parent is found through A\B, and C is then looked up in it.
LONG DeleteKeyWithoutSubkeys(const KeyNode& from, std::vector<std::string> names) {
  const std::string name = names.back();
  names.pop_back();
  const KeyNode parent = FindKey(from, names);
  if (!parent) return ERROR_FILE_NOT_FOUND;
  const auto found = parent->subkeys.find(name);
  if (found == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
  if (!found->second->subkeys.empty()) return ERROR_ACCESS_DENIED;
  // The flag must be set before the erase, which makes `found` invalid. Handles that share the
  // node see the flag and fail from then on.
  found->second->deleted = true;
  parent->subkeys.erase(found);
  return ERROR_SUCCESS;
}

// A null pointer gives an empty value; the caller has already refused null data with a size other
// than 0.
std::vector<BYTE> ValueBytes(const BYTE* data, DWORD size) {
  return data == nullptr ? std::vector<BYTE>() : std::vector<BYTE>(data, data + size);
}

// A narrow text, terminator and all, in the UTF-16 that Windows keeps; false
// for one that is not UTF-8.
bool WidenedText(const BYTE* data, DWORD size, std::vector<BYTE>& text) {
  // The length comes from `size`, not from a search for the terminator, so the terminator is
  // converted with the text: "ab" set with size 3 becomes three UTF-16 units, 6 bytes.
  const std::string narrow =
      size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
  std::u16string wide;
  if (!Utf8ToUtf16(narrow, wide)) return false;
  const BYTE* const bytes = reinterpret_cast<const BYTE*>(wide.data());
  text.assign(bytes, bytes + wide.size() * sizeof(char16_t));
  return true;
}

}  // namespace
}  // namespace mirvane

using mirvane::CloseHandle;
using mirvane::CreateKeyPath;
using mirvane::DeleteKeyWithoutSubkeys;
using mirvane::FindKey;
using mirvane::KeyNode;
using mirvane::OpenHandle;
using mirvane::RegistryFunction;
using mirvane::RegistryState;
using mirvane::RunCall;
using mirvane::SetValue;
using mirvane::SplitKeyPath;
using mirvane::UsableKey;
using mirvane::Utf16ToUtf8;
using mirvane::ValueBytes;
using mirvane::WidenedText;
using mirvane::WideText;

// Opens the key if it exists and otherwise creates it along with missing parents; either way the
// caller gets a new handle to close. An empty path gives a second handle to the same key, reported
// as opened.
LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR, DWORD options, REGSAM,
                            LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) noexcept {
  return RunCall(RegistryFunction::CreateKey, key, subKey, 0,
                 [&](RegistryState& state, const KeyNode& node) -> LONG {
                   const LONG usable = UsableKey(node);
                   if (usable != ERROR_SUCCESS) return usable;
                   std::vector<std::string> names;
                   const bool supported = reserved == 0 && options == REG_OPTION_NON_VOLATILE;
                   // All arguments are checked before the tree is touched, so a refused call
                   // creates no key and leaves `*result` as it was.
                   if (!supported || result == nullptr || !SplitKeyPath(subKey, names)) {
                     return ERROR_INVALID_PARAMETER;
                   }
                   // CreateKeyPath sets this on every path, and only the last key counts: creating
                   // A\B where just A exists reports a new key.
                   bool created;
                   *result = OpenHandle(state, CreateKeyPath(node, names, created));
                   if (disposition != nullptr) {
                     *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
                   }
                   return ERROR_SUCCESS;
                 });
}

LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                           DWORD size) noexcept {
  return RunCall(RegistryFunction::SetValueA, key, nullptr, 0,
                 [&](RegistryState&, const KeyNode& node) -> LONG {
                   std::vector<BYTE> text;
                   // The order matters: null data with a nonzero size is refused before
                   // WidenedText would read it. Types other than REG_SZ are refused because the
                   // bytes are converted as text.
                   if (reserved != 0 || type != REG_SZ || (data == nullptr && size != 0) ||
                       !WidenedText(data, size, text)) {
                     return ERROR_INVALID_PARAMETER;
                   }
                   std::string name = valueName == nullptr ? std::string() : valueName;
                   // SetValue checks the key itself, so a bad argument is reported ahead of a
                   // closed or deleted key.
                   return SetValue(node, std::move(name), {type, std::move(text)});
                 });
}

// Takes any type and stores the bytes unchanged. Only the name is converted, because the store
// keeps its names in UTF-8 for narrow and wide calls alike.
LONG WINAPI RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type,
                           const BYTE* data, DWORD size) noexcept {
  return RunCall(RegistryFunction::SetValueW, key, nullptr, 0,
                 [&](RegistryState&, const KeyNode& node) -> LONG {
                   if (reserved != 0 || (data == nullptr && size != 0)) {
                     return ERROR_INVALID_PARAMETER;
                   }
                   std::string name = Utf16ToUtf8(WideText(valueName));
                   return SetValue(node, std::move(name), {type, ValueBytes(data, size)});
                 });
}

// As on Windows: with no room for the value, or no room given, its size.
LONG WINAPI RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type,
                             BYTE* data, LPDWORD size) noexcept {
  return RunCall(RegistryFunction::QueryValueW, key, nullptr, 0,
                 [&](RegistryState&, const KeyNode& node) -> LONG {
                   const LONG usable = UsableKey(node);
                   if (usable != ERROR_SUCCESS) return usable;
                   // A buffer without a size cannot be bounded, so it is refused; a size without a
                   // buffer is a question for the length.
                   if (reserved != nullptr || (data != nullptr && size == nullptr)) {
                     return ERROR_INVALID_PARAMETER;
                   }
                   const auto found = node->values.find(Utf16ToUtf8(WideText(valueName)));
                   if (found == node->values.end()) return ERROR_FILE_NOT_FOUND;
                   // The reference into the map stays valid because the store's lock is held for
                   // the whole operation.
                   const std::vector<BYTE>& bytes = found->second.data;
                   // The type is delivered even when the data turns out not to fit.
                   if (type != nullptr) *type = found->second.type;
                   if (size == nullptr) return ERROR_SUCCESS;
                   // Must be worked out before `*size` is overwritten with the value's length. For
                   // a value of 10 bytes and a buffer of 6, `*size` becomes 10, nothing is copied
                   // and ERROR_MORE_DATA is returned.
                   const bool fits = data != nullptr && bytes.size() <= *size;
                   *size = static_cast<DWORD>(bytes.size());
                   if (data == nullptr) return ERROR_SUCCESS;
                   if (!fits) return ERROR_MORE_DATA;
                   std::copy(bytes.begin(), bytes.end(), data);
                   return ERROR_SUCCESS;
                 });
}

LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName) noexcept {
  return RunCall(RegistryFunction::DeleteValue, key, nullptr, 0,
                 [&](RegistryState&, const KeyNode& node) -> LONG {
                   const LONG usable = UsableKey(node);
                   if (usable != ERROR_SUCCESS) return usable;
                   const std::string name = valueName == nullptr ? std::string() : valueName;
                   // Erasing by name gives the number of entries removed, 0 or 1, which tells a
                   // missing value from a deleted one.
                   return node->values.erase(name) != 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
                 });
}

LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM, PHKEY result) noexcept {
  return RunCall(RegistryFunction::OpenKey, key, subKey, 0,
                 [&](RegistryState& state, const KeyNode& node) -> LONG {
                   const LONG usable = UsableKey(node);
                   if (usable != ERROR_SUCCESS) return usable;
                   std::vector<std::string> names;
                   if (options != 0 || result == nullptr || !SplitKeyPath(subKey, names)) {
                     return ERROR_INVALID_PARAMETER;
                   }
                   // Unlike RegCreateKeyExA, this adds nothing to the tree. With an empty path the
                   // result is the starting key itself, which then gets another handle.
                   KeyNode target = FindKey(node, names);
                   if (!target) return ERROR_FILE_NOT_FOUND;
                   *result = OpenHandle(state, std::move(target));
                   return ERROR_SUCCESS;
                 });
}

LONG WINAPI RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved,
                          LPSTR keyClass, LPDWORD classLength, PFILETIME lastWriteTime) noexcept {
  return RunCall(
      RegistryFunction::EnumKey, key, nullptr, index,
      [&](RegistryState&, const KeyNode& node) -> LONG {
        const LONG usable = UsableKey(node);
        if (usable != ERROR_SUCCESS) return usable;
        const bool classWanted = keyClass != nullptr || classLength != nullptr;
        if (name == nullptr || nameLength == nullptr || reserved != nullptr || classWanted) {
          return ERROR_INVALID_PARAMETER;
        }
        // The index is a position in the current name order, so adding or deleting a subkey
        // between calls shifts the ones after it: once index 0 is deleted, the next subkey is at
        // 0.
        if (index >= node->subkeys.size()) return ERROR_NO_MORE_ITEMS;
        const std::string& child = std::next(node->subkeys.begin(), index)->first;
        // The length counts the terminator on the way in but not on the way out. The name "abc" is
        // refused with 3, fits with 4, and then sets the length to 3.
        if (child.size() >= *nameLength) return ERROR_MORE_DATA;
        child.copy(name, child.size());
        // copy() writes no terminator, so it is added here; the check above left room for it.
        name[child.size()] = '\0';
        *nameLength = static_cast<DWORD>(child.size());
        // The store keeps no write times, so a caller that asks gets zero.
        if (lastWriteTime != nullptr) *lastWriteTime = FILETIME{0, 0};
        return ERROR_SUCCESS;
      });
}

LONG WINAPI RegDeleteKeyA(HKEY key, LPCSTR subKey) noexcept {
  return RunCall(RegistryFunction::DeleteKey, key, subKey, 0,
                 [&](RegistryState&, const KeyNode& node) -> LONG {
                   const LONG usable = UsableKey(node);
                   if (usable != ERROR_SUCCESS) return usable;
                   std::vector<std::string> names;
                   // An empty path would name the key behind the handle, which has no parent at
                   // hand to erase it from.
                   if (!SplitKeyPath(subKey, names) || names.empty()) {
                     return ERROR_INVALID_PARAMETER;
                   }
                   return DeleteKeyWithoutSubkeys(node, std::move(names));
                 });
}

LONG WINAPI RegCloseKey(HKEY key) noexcept {
  return RunCall(RegistryFunction::CloseKey, key, nullptr, 0,
                 [&](RegistryState& state, const KeyNode&) -> LONG {
                   // There is no UsableKey check, so a handle to a deleted key can still be
                   // closed. Closing the same handle twice fails the second time, while the
                   // predefined roots report success and stay open.
                   return CloseHandle(state, key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
                 });
}
