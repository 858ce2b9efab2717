#include "registry_test_hooks.h"

#include <stdexcept>
#include <utility>

#include "registry_store.h"

namespace mirvane {

namespace registry_test {

namespace {

std::vector<std::string> NamesOf(const std::string& path) {
  std::vector<std::string> names;
  if (!SplitKeyPath(path.c_str(), names)) throw std::invalid_argument("bad key path: " + path);
  return names;
}

std::shared_ptr<RegistryKeyNode> CreatedKey(RegistryState& state, const std::string& path) {
  bool created;
  return CreateKeyPath(state.root, NamesOf(path), created);
}

void CollectContents(const RegistryKeyNode& key, RegistryContents& contents) {
  if (!key.path.empty() || !key.values.empty()) {
    contents[key.path] = KeyValues(key.values.begin(), key.values.end());
  }
  for (const auto& subkey : key.subkeys) CollectContents(*subkey.second, contents);
}

}  // namespace

void ResetRegistry() {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.root = std::make_shared<RegistryKeyNode>();
  state.handles.clear();
  state.nextHandle = 0;
  state.failures.clear();
  state.callCounts.clear();
  state.calls.clear();
}

void AddKey(const std::string& path) {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  CreatedKey(state, path);
}

void AddStringValue(const std::string& path, const std::string& name, const std::string& text) {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  std::vector<BYTE> data(text.begin(), text.end());
  data.push_back(0);
  CreatedKey(state, path)->values[name] = StoredValue{REG_SZ, std::move(data), false};
}

RegistryContents Contents() {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  RegistryContents contents;
  CollectContents(*state.root, contents);
  return contents;
}

bool KeyExists(const std::string& path) {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  return FindKey(state.root, NamesOf(path)) != nullptr;
}

std::size_t OpenHandleCount() {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  return state.handles.size();
}

std::vector<RegistryCall> Calls() {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  return state.calls;
}

void FailCalls(RegistryFunction function, LONG error, unsigned first, unsigned count) {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.failures.push_back({function, error, first, count});
}

}  // namespace registry_test

}  // namespace mirvane
