// SPDX-License-Identifier: MIT
// The component's registry entries as the tests expect them, written out
// independently of the code that writes them.
#ifndef MIRVANE_TESTS_SERVER_COMPONENT_ENTRIES_H
#define MIRVANE_TESTS_SERVER_COMPONENT_ENTRIES_H

#include <string>
#include <vector>

#include "registry_test_hooks.h"

namespace mirvane {

extern const std::string kClassKey;
extern const std::string kClsidText;

// The two roots of classes, as the registry hooks name keys: HKEY_CLASSES_ROOT
// (the empty path) and HKEY_CURRENT_USER\Software\Classes.
extern const std::string kAllUsersRoot;
extern const std::string kCurrentUserRoot;

// The path of a key below a root of classes.
std::string Below(const std::string& root, const std::string& path);

struct ComponentEntry {
  std::string keyPath;
  StoredValue value;
  bool setWide;  // through RegSetValueExW, else RegSetValueExA
};

// A REG_SZ value as the registry keeps it: UTF-16 with its terminator.
StoredValue StringValue(const std::u16string& text);

// The nine default values under the root, in the order in which they are
// written.
std::vector<ComponentEntry> ComponentEntries(const std::u16string& modulePath,
                                             const std::string& root = kAllUsersRoot);

// Everything in a registry that held nothing before registration under the root.
registry_test::RegistryContents RegisteredContents(const std::u16string& modulePath,
                                                   const std::string& root = kAllUsersRoot);

// The real path of the test program, which registers itself when its module
// handle is null.
std::u16string ProgramPath();

}  // namespace mirvane

#endif
