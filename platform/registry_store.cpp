// SPDX-License-Identifier: MIT
#include "registry_store.h"

#include <algorithm>
#include <utility>

namespace mirvane {

namespace {

// Windows hands out handles that are multiples of four; these are never
// addresses, so a stray dereference fails at once.
constexpr std::uintptr_t kFirstHandle = 0x1000;
constexpr std::uintptr_t kHandleStep = 4;
// The limit applies to each name between backslashes, counted in bytes, not to the whole path.
constexpr std::size_t kMaxKeyNameLength = 255;

// Only ASCII letters fold, whatever the locale; the bytes of longer UTF-8 characters pass through
// unchanged.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A parent with an empty path adds no leading backslash, so keys directly below HKEY_CLASSES_ROOT
// have just their name as path.
std::string ChildPath(const RegistryKeyNode& parent, const std::string& name) {
  return parent.path.empty() ? name : parent.path + '\\' + name;
}

}  // namespace

// The maps treat two names as equal when neither sorts before the other, so "ABC" and "abc" reach
// one entry.
bool RegistryNameLess::operator()(const std::string& left, const std::string& right) const {
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                      [](char a, char b) { return FoldCase(a) < FoldCase(b); });
}

std::shared_ptr<RegistryKeyNode> NewCurrentUserRoot() {
  auto root = std::make_shared<RegistryKeyNode>();
  root->path = "HKEY_CURRENT_USER";
  return root;
}

// Built on first use, which C++ makes safe between threads, so calls during static initialisation
// find it ready.
RegistryState& TheRegistry() {
  static RegistryState state;
  return state;
}

std::shared_ptr<RegistryKeyNode> KeyOfHandle(const RegistryState& state, HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return state.classesRoot;
  if (key == HKEY_CURRENT_USER) return state.currentUser;
  const auto found = state.handles.find(reinterpret_cast<std::uintptr_t>(key));
  return found == state.handles.end() ? nullptr : found->second;
}

// Handles run 0x1000, 0x1004 and so on, and closing one does not free its number for the next. The
// entry shares ownership of the node, so the key outlives its removal from the tree.
HKEY OpenHandle(RegistryState& state, std::shared_ptr<RegistryKeyNode> node) {
  const std::uintptr_t number = kFirstHandle + state.nextHandle;
  state.handles.emplace(number, std::move(node));
  state.nextHandle += kHandleStep;
  return reinterpret_cast<HKEY>(number);
}

bool CloseHandle(RegistryState& state, HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER ||
         state.handles.erase(reinterpret_cast<std::uintptr_t>(key)) != 0;
}

bool SplitKeyPath(const char* path, std::vector<std::string>& names) {
  names.clear();
  if (path == nullptr || *path == '\0') return true;
  const std::string text(path);
  for (std::size_t start = 0;;) {
    // At the last name find() gives npos, which min turns into the text's end. "A\BC" yields "A"
    // from 0 to 1 and "BC" from 2 to 4; a trailing backslash leaves an empty name and fails.
    const std::size_t end = std::min(text.find('\\', start), text.size());
    const std::size_t length = end - start;
    if (length == 0 || length > kMaxKeyNameLength) return false;
    names.push_back(text.substr(start, length));
    if (end == text.size()) return true;
    start = end + 1;
  }
}

std::shared_ptr<RegistryKeyNode> FindKey(std::shared_ptr<RegistryKeyNode> from,
                                         const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const auto found = from->subkeys.find(name);
    if (found == from->subkeys.end()) return nullptr;
    from = found->second;
  }
  return from;
}

std::shared_ptr<RegistryKeyNode> CreateKeyPath(std::shared_ptr<RegistryKeyNode> from,
                                               const std::vector<std::string>& names,
                                               bool& created) {
  created = false;
  for (const std::string& name : names) {
    auto found = from->subkeys.find(name);
    // Overwritten at each step, so the value left after the loop belongs to the last key.
    created = found == from->subkeys.end();
    if (created) {
      auto child = std::make_shared<RegistryKeyNode>();
      child->path = ChildPath(*from, name);
      found = from->subkeys.emplace(name, std::move(child)).first;
    }
    from = found->second;
  }
  return from;
}

}  // namespace mirvane
