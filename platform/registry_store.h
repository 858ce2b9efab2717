// The state behind the in-memory registry: the key tree, the open handles, the
// failures that tests have planned and the record of calls. One per process,
// guarded by its mutex; the functions below expect it held.
#ifndef MIRVANE_PLATFORM_REGISTRY_STORE_H
#define MIRVANE_PLATFORM_REGISTRY_STORE_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "registry.h"
#include "registry_test_hooks.h"

namespace mirvane {

struct RegistryNameLess {
  bool operator()(const std::string& left, const std::string& right) const;
};

struct RegistryKeyNode {
  std::string path;  // below HKEY_CLASSES_ROOT, as created; empty for the root
  // A handle may outlive its key; calls through it then fail.
  bool deleted = false;
  std::map<std::string, std::shared_ptr<RegistryKeyNode>, RegistryNameLess> subkeys;
  std::map<std::string, registry_test::StoredValue, RegistryNameLess> values;
};

struct PlannedFailure {
  registry_test::RegistryFunction function;
  LONG error;
  unsigned first;
  unsigned count;
};

struct RegistryState {
  std::mutex mutex;
  std::shared_ptr<RegistryKeyNode> root = std::make_shared<RegistryKeyNode>();
  std::map<std::uintptr_t, std::shared_ptr<RegistryKeyNode>> handles;
  std::uintptr_t nextHandle = 0;
  std::vector<PlannedFailure> failures;
  std::map<registry_test::RegistryFunction, unsigned> callCounts;
  std::vector<registry_test::RegistryCall> calls;
};

RegistryState& TheRegistry();

// Null for a handle that is not open.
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

// Counts the call, and gives the error planned for it or ERROR_SUCCESS.
LONG PlannedError(RegistryState& state, registry_test::RegistryFunction function);

}  // namespace mirvane

#endif
