// The removal of a key with everything below it.
#ifndef MIRVANE_SERVER_REGISTRY_TREE_H
#define MIRVANE_SERVER_REGISTRY_TREE_H

#include "windows_api.h"

namespace mirvane {

// Removes keyName below parent with all its subkeys, depth first; the subkey
// named lastChild, when one is named, after all the others. A Windows error
// code: ERROR_SUCCESS when the tree is gone, else the first failure, which
// leaves the failed key and every key above it in place.
LONG DeleteRegistryTree(HKEY parent, const char* keyName, const char* lastChild = nullptr) noexcept;

}  // namespace mirvane

#endif
