// SPDX-License-Identifier: MIT
// The test build's side of the in-memory registry: the hooks, and the serving
// of each call with the failures that tests plan and a record of every call.
#include "registry_test_hooks.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "utf16.h"

namespace mirvane {
namespace registry_test {
namespace {

struct PlannedFailure {
  RegistryFunction function;
  LONG error;
  unsigned first;
  unsigned count;
};

// What the test build keeps beside the store, guarded by the store's mutex.
struct CallRecord {
  std::vector<PlannedFailure> failures;
  std::map<RegistryFunction, unsigned> callCounts;
  std::vector<RegistryCall> calls;
};

CallRecord& TheCallRecord() {
  static CallRecord record;
  return record;
}

// Counts the call, and gives the error planned for it or ERROR_SUCCESS.
LONG PlannedError(CallRecord& record, RegistryFunction function) {
  const unsigned number = ++record.callCounts[function];
  for (const PlannedFailure& failure : record.failures) {
    const bool inRange = number >= failure.first && number - failure.first < failure.count;
    if (failure.function == function && inRange) return failure.error;
  }
  return ERROR_SUCCESS;
}

std::string CalledKeyPath(const RegistryState& state, const RegistryRequest& request) {
  const std::shared_ptr<RegistryKeyNode> node = KeyOfHandle(state, request.key);
  std::string path = node ? node->path : std::string("<not a key>");
  if (request.subKey != nullptr && *request.subKey != '\0') {
    path = path.empty() ? std::string(request.subKey) : path + '\\' + request.subKey;
  }
  return path;
}

const char kCurrentUserPrefix[] = "HKEY_CURRENT_USER\\";

// The root that a path of the hooks lies under, and the names below it.
std::shared_ptr<RegistryKeyNode> RootOf(const RegistryState& state, const std::string& path,
                                        std::vector<std::string>& names) {
  const std::size_t prefixLength = sizeof kCurrentUserPrefix - 1;
  const bool currentUser = path.compare(0, prefixLength, kCurrentUserPrefix) == 0;
  const std::string below = currentUser ? path.substr(prefixLength) : path;
  if (!SplitKeyPath(below.c_str(), names)) throw std::invalid_argument("bad key path: " + path);
  return currentUser ? state.currentUser : state.classesRoot;
}

std::shared_ptr<RegistryKeyNode> CreatedKey(RegistryState& state, const std::string& path) {
  std::vector<std::string> names;
  const std::shared_ptr<RegistryKeyNode> root = RootOf(state, path, names);
  bool created;
  return CreateKeyPath(root, names, created);
}

// A root shows only when it holds values.
void CollectContents(const RegistryKeyNode& key, bool isRoot, RegistryContents& contents) {
  if (!isRoot || !key.values.empty()) {
    contents[key.path] = KeyValues(key.values.begin(), key.values.end());
  }
  for (const auto& subkey : key.subkeys) CollectContents(*subkey.second, false, contents);
}

}  // namespace

void ResetRegistry() {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.classesRoot = std::make_shared<RegistryKeyNode>();
  state.currentUser = NewCurrentUserRoot();
  state.handles.clear();
  state.nextHandle = 0;
  TheCallRecord() = CallRecord();
}

void AddKey(const std::string& path) {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  CreatedKey(state, path);
}

void AddStringValue(const std::string& path, const std::string& name, const std::string& text) {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  std::u16string wide;
  if (!Utf8ToUtf16(text, wide)) throw std::invalid_argument("not UTF-8: " + text);
  std::vector<BYTE> data((wide.size() + 1) * sizeof(char16_t));
  std::memcpy(data.data(), wide.c_str(), data.size());
  CreatedKey(state, path)->values[name] = StoredValue{REG_SZ, std::move(data)};
}

void RemoveKey(const std::string& path) {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  std::vector<std::string> names;
  std::shared_ptr<RegistryKeyNode> parent = RootOf(state, path, names);
  if (names.empty()) throw std::invalid_argument("a root cannot be removed");
  const std::string name = names.back();
  names.pop_back();
  parent = FindKey(parent, names);
  if (!parent || parent->subkeys.erase(name) == 0) throw std::invalid_argument("no key " + path);
}

void RemoveValue(const std::string& path, const std::string& name) {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  std::vector<std::string> names;
  const std::shared_ptr<RegistryKeyNode> key = FindKey(RootOf(state, path, names), names);
  if (!key || key->values.erase(name) == 0) {
    throw std::invalid_argument("no value " + name + " in " + path);
  }
}

RegistryContents Contents() {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  RegistryContents contents;
  CollectContents(*state.classesRoot, true, contents);
  CollectContents(*state.currentUser, true, contents);
  return contents;
}

bool KeyExists(const std::string& path) {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  std::vector<std::string> names;
  const std::shared_ptr<RegistryKeyNode> root = RootOf(state, path, names);
  return FindKey(root, names) != nullptr;
}

std::size_t OpenHandleCount() {
  RegistryState& state = TheRegistry();
  const std::lock_guard<std::mutex> lock(state.mutex);
  return state.handles.size();
}

std::vector<RegistryCall> Calls() {
  const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  return TheCallRecord().calls;
}

void FailCalls(RegistryFunction function, LONG error, unsigned first, unsigned count) {
  const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  TheCallRecord().failures.push_back({function, error, first, count});
}

}  // namespace registry_test

LONG ServeRegistryCall(RegistryState& state, const RegistryRequest& request,
                       RegistryOperation operation) {
  registry_test::CallRecord& record = registry_test::TheCallRecord();
  std::string keyPath = registry_test::CalledKeyPath(state, request);
  LONG result = registry_test::PlannedError(record, request.function);
  if (result == ERROR_SUCCESS) result = operation(state, KeyOfHandle(state, request.key));
  record.calls.push_back({request.function, std::move(keyPath), request.index, result});
  return result;
}

}  // namespace mirvane
