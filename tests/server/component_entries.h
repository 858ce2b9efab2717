// The component's registry entries as the tests expect them, written out
// independently of the code that writes them.
#ifndef MIRVANE_TESTS_SERVER_COMPONENT_ENTRIES_H
#define MIRVANE_TESTS_SERVER_COMPONENT_ENTRIES_H

#include <string>
#include <vector>

#include "registry_test_hooks.h"

namespace mirvane {

extern const std::string kClassKey;

struct ComponentEntry {
  std::string keyPath;
  StoredValue value;
};

StoredValue NarrowString(const std::string& text);
StoredValue WideString(const std::u16string& text);

// The nine default values, in the order in which they are written.
std::vector<ComponentEntry> ComponentEntries(const std::u16string& modulePath);

// Everything in a registry that held nothing before registration.
registry_test::RegistryContents RegisteredContents(const std::u16string& modulePath);

// The real path of the test program, which registers itself when its module
// handle is null.
std::u16string ProgramPath();

}  // namespace mirvane

#endif
