// SPDX-License-Identifier: MIT
// The type library that the module holds as its resource 1, and the
// descriptions of the interfaces in it, which IDispatch is served from.
#ifndef MIRVANE_AUTOMATION_TYPE_LIBRARY_H
#define MIRVANE_AUTOMATION_TYPE_LIBRARY_H

#include <oaidl.h>
#include <wrl/client.h>

#include "windows_api.h"

namespace mirvane {

// The interface half of each dual interface, whose members the type library
// calls through the object's interface table.
struct TypeInfos {
  Microsoft::WRL::ComPtr<ITypeInfo> evaluator;
  Microsoft::WRL::ComPtr<ITypeInfo> findings;
  Microsoft::WRL::ComPtr<ITypeInfo> finding;
};

// Loads the library from the module's own file, without registering it.
HRESULT LoadTypeInfos(TypeInfos& infos) noexcept;

}  // namespace mirvane

#endif
