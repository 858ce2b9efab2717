// SPDX-License-Identifier: MIT
// What tests may do with the in-memory registry besides the Windows calls:
// start from an empty one, lay out keys and values, read back everything, see
// which calls were made, and make chosen calls fail. Only the test build of the
// stand-ins (mirvane_platform_testing) has these; the library has none of them.
#ifndef MIRVANE_PLATFORM_REGISTRY_TEST_HOOKS_H
#define MIRVANE_PLATFORM_REGISTRY_TEST_HOOKS_H

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "registry.h"
#include "registry_call.h"
#include "registry_store.h"

namespace mirvane {
namespace registry_test {

// Key paths below HKEY_CLASSES_ROOT, or, when they start with
// "HKEY_CURRENT_USER\", below that root; in the case they were created with.
// Value names: the empty name is the default value.
using KeyValues = std::map<std::string, StoredValue>;
using RegistryContents = std::map<std::string, KeyValues>;

struct RegistryCall {
  RegistryFunction function;
  std::string keyPath;  // the key that the call named or whose handle it used
  DWORD index;          // the index asked for by RegEnumKeyExA, else 0
  LONG result;
};

// All later calls, as far as a count of calls can reach.
constexpr unsigned kEveryLaterCall = UINT_MAX;

// An empty registry: no keys, no open handles, no planned failures, no calls.
void ResetRegistry();

void AddKey(const std::string& path);
// A REG_SZ value of the UTF-8 text, kept in UTF-16 with its terminator.
void AddStringValue(const std::string& path, const std::string& name, const std::string& text);

// Removes the key with everything below it, or one of its values.
void RemoveKey(const std::string& path);
void RemoveValue(const std::string& path, const std::string& name);

RegistryContents Contents();
bool KeyExists(const std::string& path);
std::size_t OpenHandleCount();
std::vector<RegistryCall> Calls();

// The calls of `function` numbered `first` to `first + count - 1`, counted
// from 1 since the last reset, return `error` and change nothing.
void FailCalls(RegistryFunction function, LONG error, unsigned first = 1,
               unsigned count = kEveryLaterCall);

}  // namespace registry_test
}  // namespace mirvane

#endif
