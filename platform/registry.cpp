// The registry calls over the in-memory store. Each is served under the
// store's lock (see registry_call.h). Only the options that the component
// server uses are supported; others are refused with ERROR_INVALID_PARAMETER
// rather than ignored.
#include "registry.h"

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
  try {
    RegistryState& state = TheRegistry();
    const std::lock_guard<std::mutex> lock(state.mutex);
    return ServeRegistryCall(state, {function, key, subKey, index}, RegistryOperation(operation));
  } catch (...) {
    return ERROR_OUTOFMEMORY;
  }
}

LONG UsableKey(const KeyNode& node) {
  if (!node) return ERROR_INVALID_HANDLE;
  return node->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

LONG SetValue(const KeyNode& node, std::string name, StoredValue value) {
  const LONG usable = UsableKey(node);
  if (usable != ERROR_SUCCESS) return usable;
  node->values[std::move(name)] = std::move(value);
  return ERROR_SUCCESS;
}

LONG DeleteKeyWithoutSubkeys(const KeyNode& from, std::vector<std::string> names) {
  const std::string name = names.back();
  names.pop_back();
  const KeyNode parent = FindKey(from, names);
  if (!parent) return ERROR_FILE_NOT_FOUND;
  const auto found = parent->subkeys.find(name);
  if (found == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
  if (!found->second->subkeys.empty()) return ERROR_ACCESS_DENIED;
  found->second->deleted = true;
  parent->subkeys.erase(found);
  return ERROR_SUCCESS;
}

std::vector<BYTE> ValueBytes(const BYTE* data, DWORD size) {
  return data == nullptr ? std::vector<BYTE>() : std::vector<BYTE>(data, data + size);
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
using mirvane::WideText;

LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR, DWORD options, REGSAM,
                            LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) noexcept {
  return RunCall(RegistryFunction::CreateKey, key, subKey, 0,
                 [&](RegistryState& state, const KeyNode& node) -> LONG {
                   const LONG usable = UsableKey(node);
                   if (usable != ERROR_SUCCESS) return usable;
                   std::vector<std::string> names;
                   const bool supported = reserved == 0 && options == REG_OPTION_NON_VOLATILE;
                   if (!supported || result == nullptr || !SplitKeyPath(subKey, names)) {
                     return ERROR_INVALID_PARAMETER;
                   }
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
                   if (reserved != 0 || (data == nullptr && size != 0)) {
                     return ERROR_INVALID_PARAMETER;
                   }
                   std::string name = valueName == nullptr ? std::string() : valueName;
                   return SetValue(node, std::move(name), {type, ValueBytes(data, size), false});
                 });
}

LONG WINAPI RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type,
                           const BYTE* data, DWORD size) noexcept {
  return RunCall(RegistryFunction::SetValueW, key, nullptr, 0,
                 [&](RegistryState&, const KeyNode& node) -> LONG {
                   if (reserved != 0 || (data == nullptr && size != 0)) {
                     return ERROR_INVALID_PARAMETER;
                   }
                   std::string name = Utf16ToUtf8(WideText(valueName));
                   return SetValue(node, std::move(name), {type, ValueBytes(data, size), true});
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
        if (index >= node->subkeys.size()) return ERROR_NO_MORE_ITEMS;
        const std::string& child = std::next(node->subkeys.begin(), index)->first;
        if (child.size() >= *nameLength) return ERROR_MORE_DATA;
        child.copy(name, child.size());
        name[child.size()] = '\0';
        *nameLength = static_cast<DWORD>(child.size());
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
                   if (!SplitKeyPath(subKey, names) || names.empty()) {
                     return ERROR_INVALID_PARAMETER;
                   }
                   return DeleteKeyWithoutSubkeys(node, std::move(names));
                 });
}

LONG WINAPI RegCloseKey(HKEY key) noexcept {
  return RunCall(RegistryFunction::CloseKey, key, nullptr, 0,
                 [&](RegistryState& state, const KeyNode&) -> LONG {
                   return CloseHandle(state, key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
                 });
}
