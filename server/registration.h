// Self-registration: the registry entries under HKEY_CLASSES_ROOT by which COM
// finds the component class, by CLSID or ProgID, and loads this library.
//
// Every entry and every tree is attempted whatever became of the others, and a
// failure is reported: an installer must not believe that a component is
// registered when clients will fail to create it. Only a CLSID whose text cannot
// be had stops the work before it starts.
#ifndef MIRVANE_SERVER_REGISTRATION_H
#define MIRVANE_SERVER_REGISTRATION_H

#include <cstddef>

#include "windows_api.h"

namespace mirvane {

// Writes the nine entries; S_OK when all were written, else SELFREG_E_CLASS.
HRESULT RegisterServer(HINSTANCE module, REFCLSID clsid, const char* friendlyName,
                       const char* versionIndependentProgId, const char* progId) noexcept;

// Removes the class key and the two ProgID trees; S_OK when none of them is left,
// else SELFREG_E_CLASS. A tree that was not there counts as removed.
HRESULT UnregisterServer(REFCLSID clsid, const char* versionIndependentProgId,
                         const char* progId) noexcept;

// The CLSID in registry form, 38 characters and the terminator, in at most
// `limit` bytes. False, with an empty text if there is room for one, when the
// text cannot be had or does not fit.
bool FormatClsid(REFCLSID clsid, char* buffer, std::size_t limit) noexcept;

// Sets the default value of HKEY_CLASSES_ROOT\keyName, or of its subkey
// subkeyName when one is given, creating the keys that are missing. True when
// the value was set.
bool WriteRegistryEntry(const char* keyName, const char* subkeyName,
                        const char* valueText) noexcept;
bool WriteRegistryEntry(const char* keyName, const char* subkeyName,
                        const WCHAR* valueText) noexcept;

// Removes keyName below parent with all its subkeys, depth first. A Windows
// error code: ERROR_SUCCESS when the tree is gone, else the first failure, which
// leaves the failed key and every key above it in place.
LONG DeleteRegistryTree(HKEY parent, const char* keyName) noexcept;

}  // namespace mirvane

#endif
