// SPDX-License-Identifier: MIT
// The state behind the in-memory registry: the key tree and the open handles.
// One per process, guarded by its mutex; the functions below expect it held.
#ifndef MIRVANE_PLATFORM_REGISTRY_STORE_H
#define MIRVANE_PLATFORM_REGISTRY_STORE_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "registry.h"

namespace mirvane {

// A value as Windows keeps it: its type and its bytes, texts in UTF-16.
struct StoredValue {
  DWORD type;
  std::vector<BYTE> data;

  bool operator==(const StoredValue& other) const {
    return type == other.type && data == other.data;
  }
};

struct RegistryNameLess {
  bool operator()(const std::string& left, const std::string& right) const;
};

struct RegistryKeyNode {
  // As created: below HKEY_CLASSES_ROOT, whose own path is empty, or else
  // starting with "HKEY_CURRENT_USER".
  std::string path;
  // A handle may outlive its key; calls through it then fail.
  bool deleted = false;
  std::map<std::string, std::shared_ptr<RegistryKeyNode>, RegistryNameLess> subkeys;
  std::map<std::string, StoredValue, RegistryNameLess> values;
};

std::shared_ptr<RegistryKeyNode> NewCurrentUserRoot();

struct RegistryState {
  std::mutex mutex;
  std::shared_ptr<RegistryKeyNode> classesRoot = std::make_shared<RegistryKeyNode>();
  std::shared_ptr<RegistryKeyNode> currentUser = NewCurrentUserRoot();
  std::map<std::uintptr_t, std::shared_ptr<RegistryKeyNode>> handles;
  std::uintptr_t nextHandle = 0;
};

RegistryState& TheRegistry();

// Null for a handle that is not open; the root for a predefined key.
std::shared_ptr<RegistryKeyNode> KeyOfHandle(const RegistryState& state, HKEY key);
HKEY OpenHandle(RegistryState& state, std::shared_ptr<RegistryKeyNode> node);
bool CloseHandle(RegistryState& state, HKEY key);

// The names of a backslash-separated key path; null and the empty text name
// the key itself. False for an empty name or one longer than Windows allows.
bool SplitKeyPath(const char* path, std::vector<std::string>& names);

// Null when a key on the way is missing.
std::shared_ptr<RegistryKeyNode> FindKey(std::shared_ptr<RegistryKeyNode> from,
                                         const std::vector<std::string>& names);
// Creates what is missing on the way; `created` tells whether the last key was.
std::shared_ptr<RegistryKeyNode> CreateKeyPath(std::shared_ptr<RegistryKeyNode> from,
                                               const std::vector<std::string>& names,
                                               bool& created);

}  // namespace mirvane

#endif
