// SPDX-License-Identifier: MIT
// Self-registration: the registry entries by which COM finds the component
// class, by CLSID or ProgID, and loads this library, under the classes of every
// user or of the current one.
//
// A registration writes all of its entries or leaves the registry as it found
// it: when one cannot be written, what the call changed is taken back before
// the failure is reported, so that no ProgID is left naming a class that has no
// server. A step of taking back that the registry refuses is passed over, and
// what it would have taken back stays (docs/windows.md); a later registration
// writes over it. An unregistration attempts every tree whatever became of the
// others, and reports a failure. Only a CLSID whose text cannot be had, or a
// module path that cannot be read, stops the work before it starts.
#ifndef MIRVANE_SERVER_REGISTRATION_H
#define MIRVANE_SERVER_REGISTRATION_H

#include <cstddef>

#include "component.h"
#include "windows_api.h"

namespace mirvane {

// Where the classes lie: a predefined key and the path below it.
struct ClassesRoot {
  HKEY key;
  const char* path;  // empty for the key itself
};

// HKEY_CLASSES_ROOT, for every user: where regsvr32 registers.
extern const ClassesRoot kClassesRoot;
// HKEY_CURRENT_USER\Software\Classes, which Windows merges into the current
// user's view of HKEY_CLASSES_ROOT.
extern const ClassesRoot kCurrentUserClasses;

// Writes the component's entries under root, for the module's file; S_OK when
// all were written, else SELFREG_E_CLASS, with what the call changed taken
// back as far as the registry lets it.
HRESULT RegisterServer(const ComponentDescription& component, const ClassesRoot& root,
                       HINSTANCE module) noexcept;

// Removes the class key, each ProgID key while its CLSID names the class, and
// the type library's keys of this system; S_OK when none of ours is left, else
// SELFREG_E_CLASS. What was not there counts as removed.
HRESULT UnregisterServer(const ComponentDescription& component, const ClassesRoot& root) noexcept;

// The CLSID in registry form, 38 characters and the terminator, in at most
// `limit` bytes. False, with an empty text if there is room for one, when the
// text cannot be had or does not fit.
bool FormatClsid(REFCLSID clsid, char* buffer, std::size_t limit) noexcept;

// Removes keyName below parent with all its subkeys, depth first; the subkey
// named lastChild, when one is named, after all the others. A Windows error
// code: ERROR_SUCCESS when the tree is gone, else the first failure, which
// leaves the failed key and every key above it in place.
LONG DeleteRegistryTree(HKEY parent, const char* keyName, const char* lastChild = nullptr) noexcept;

}  // namespace mirvane

// What regsvr32 /n /i:user calls with TRUE, and regsvr32 /u /n /i:user with
// FALSE. Windows declares it in shlwapi.h, which the library has no other use
// for.
extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR cmdLine);

#endif
