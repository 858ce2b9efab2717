// SPDX-License-Identifier: MIT
// The IUnknown rule that both COM classes of the module follow: an object
// answers to IUnknown and to its one interface, and to both with its own
// address.
#ifndef MIRVANE_ENGINE_UNKNOWN_IDENTITY_H
#define MIRVANE_ENGINE_UNKNOWN_IDENTITY_H

#include "com_base.h"
#include "mirvane.h"

namespace mirvane {

// QueryInterface of object, whose one interface besides IUnknown is iid.
// IUnknown is compared first; a match stores object through ppv and adds a
// reference through its interface table, anything else stores null and
// returns E_NOINTERFACE.
template <typename Interface>
HRESULT QueryOneInterface(Interface* object, REFIID iid, REFIID riid, void** ppv) noexcept {
  if (ppv == nullptr) return E_POINTER;
  if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, iid)) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  *ppv = object;
  object->AddRef();
  return S_OK;
}

}  // namespace mirvane

#endif
