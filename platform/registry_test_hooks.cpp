// The test build's side of the in-memory registry: the hooks, and the serving
// of each call with the failures that tests plan and a record of every call.
#include "registry_test_hooks.h"

#include <stdexcept>
#include <utility>

namespace mirvane {
namespace registry_test {
namespace {

// Serves registry calls in the test build: each call is counted by function, a planned failure may
// take the place of its operation, and the outcome is recorded with the key path. The hooks work
// directly on the same store, so what they do is neither counted nor recorded as a call. Store,
// plans and record share the store's mutex, which each hook takes itself. Hooks throw
// std::invalid_argument for a malformed path or for something to remove that is not there.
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
  // A function's count starts at 0 in the map, so its first call is number 1. Calls that are made
  // to fail count as well.
  const unsigned number = ++record.callCounts[function];
  for (const PlannedFailure& failure : record.failures) {
    // Subtracting avoids the overflow of `first + count`, which would wrap for kEveryLaterCall;
    // the first test keeps the subtraction from wrapping in turn. With first 2 and count 2, calls
    // 2 and 3 match.
    const bool inRange = number >= failure.first && number - failure.first < failure.count;
    // Plans are tried in the order they were added, so the earlier of two overlapping ones wins.
    if (failure.function == function && inRange) return failure.error;
  }
  return ERROR_SUCCESS;
}

// The subkey is appended as the caller wrote it, without being split or looked up, so calls that
// name a missing or malformed path can be recorded too.
std::string CalledKeyPath(const RegistryState& state, const RegistryRequest& request) {
  const std::shared_ptr<RegistryKeyNode> node = KeyOfHandle(state, request.key);
  std::string path = node ? node->path : std::string("<not a key>");
  if (request.subKey != nullptr && *request.subKey != '\0') {
    path = path.empty() ? std::string(request.subKey) : path + '\\' + request.subKey;
  }
  return path;
}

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
  // The predefined roots have no entry here, so a count of 0 means that every handle given out was
  // closed.
  return state.handles.size();
}

std::vector<RegistryCall> Calls() {
  const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  // The copy is made before the lock is released, so later calls do not change what the test
  // holds.
  return TheCallRecord().calls;
}

// Numbers count from the last reset, not from this plan: after two calls of the function, `first`
// must be 3 to hit the next one.
void FailCalls(RegistryFunction function, LONG error, unsigned first, unsigned count) {
  const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
  TheCallRecord().failures.push_back({function, error, first, count});
}

}  // namespace registry_test

LONG ServeRegistryCall(RegistryState& state, const RegistryRequest& request,
                       RegistryOperation operation) {
  registry_test::CallRecord& record = registry_test::TheCallRecord();
  // Taken before the operation runs, because RegCloseKey removes the handle and the path could no
  // longer be found through it.
  std::string keyPath = registry_test::CalledKeyPath(state, request);
  LONG result = registry_test::PlannedError(record, request.function);
  // With a planned error the operation is skipped altogether, which is what leaves the store
  // unchanged.
  if (result == ERROR_SUCCESS) result = operation(state, KeyOfHandle(state, request.key));
  record.calls.push_back({request.function, std::move(keyPath), request.index, result});
  return result;
}

}  // namespace mirvane
