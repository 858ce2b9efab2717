// SPDX-License-Identifier: MIT
// What a DLL of the module serves: its one class, the names by which COM finds
// it, how objects of it are made and, for a class with a type library, that
// library's identity. The entry points, the class factory and registration are
// one piece of code for every DLL; each DLL describes its class here, by
// defining ModuleComponent.
#ifndef MIRVANE_SERVER_COMPONENT_H
#define MIRVANE_SERVER_COMPONENT_H

#include <cstddef>

#include "windows_api.h"

namespace mirvane {

// An interface that the type library describes, which COM marshals with it.
struct InterfaceDescription {
  const IID* iid;
  const char* name;
};

struct TypeLibraryDescription {
  const GUID* libid;
  const char* version;  // major.minor, in hexadecimal digits, as the registry names it
  const char* name;     // the library's help string
  const InterfaceDescription* interfaces;
  std::size_t interfaceCount;
};

struct ComponentDescription {
  const CLSID* clsid;
  const char* friendlyName;
  const char* versionIndependentProgId;
  const char* progId;
  // Null for none: COM then keeps the objects in the main single-threaded
  // apartment, and a threading model found in the server key is removed.
  const char* threadingModel;
  const TypeLibraryDescription* typeLibrary;  // null for none
  // A new object, asked for riid: what IClassFactory::CreateInstance gives
  // once it has refused aggregation.
  HRESULT (*createInstance)(REFIID riid, void** ppv) noexcept;
};

// The class of the DLL that this code is linked into.
const ComponentDescription& ModuleComponent() noexcept;

}  // namespace mirvane

#endif
