// SPDX-License-Identifier: MIT
// How one registry call reaches the store: each Windows call of registry.cpp
// takes the store's lock, describes itself, and hands what it does to the store
// over to ServeRegistryCall.
#ifndef MIRVANE_PLATFORM_REGISTRY_CALL_H
#define MIRVANE_PLATFORM_REGISTRY_CALL_H

#include <memory>

#include "registry.h"
#include "registry_store.h"

namespace mirvane {

enum class RegistryFunction {
  CreateKey,    // RegCreateKeyExA
  SetValueA,    // RegSetValueExA
  SetValueW,    // RegSetValueExW
  QueryValueW,  // RegQueryValueExW
  DeleteValue,  // RegDeleteValueA
  OpenKey,      // RegOpenKeyExA
  EnumKey,      // RegEnumKeyExA
  DeleteKey,    // RegDeleteKeyA
  CloseKey,     // RegCloseKey
};

struct RegistryRequest {
  RegistryFunction function;
  HKEY key;            // the handle that the call was given
  const char* subKey;  // the key path that it names below that handle, or null
  DWORD index;         // the index that RegEnumKeyExA asks for, else 0
};

// What a call does to the store, given the key that its handle names (null
// for a handle that is not open); the result is a Windows error code. It
// refers to the operation without owning it, for the length of the call.
class RegistryOperation {
 public:
  template <typename Operation>
  explicit RegistryOperation(Operation& operation) noexcept
      : operation(&operation), run(&Run<Operation>) {}

  LONG operator()(RegistryState& state, const std::shared_ptr<RegistryKeyNode>& key) const {
    return run(operation, state, key);
  }

 private:
  template <typename Operation>
  static LONG Run(void* operation, RegistryState& state,
                  const std::shared_ptr<RegistryKeyNode>& key) {
    return (*static_cast<Operation*>(operation))(state, key);
  }

  void* operation;
  LONG (*run)(void*, RegistryState&, const std::shared_ptr<RegistryKeyNode>&);
};

// Serves one call; the caller holds the store's lock. The library's stand-ins
// (registry_call.cpp) run the operation. The test build of the stand-ins
// (testing/registry_test_hooks.cpp) defines this instead: there a call may be
// made to fail as a test planned, and every call is recorded.
LONG ServeRegistryCall(RegistryState& state, const RegistryRequest& request,
                       RegistryOperation operation);

}  // namespace mirvane

#endif
