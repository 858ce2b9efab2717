// SPDX-License-Identifier: MIT
// What every automation object is: one dual interface, whose IDispatch half
// the type library serves (names, DISPIDs, the coercion of arguments and the
// call through the interface table all come from it), error objects for that
// interface, a reference count, and a count in the module's objects.
#ifndef MIRVANE_AUTOMATION_DISPATCH_OBJECT_H
#define MIRVANE_AUTOMATION_DISPATCH_OBJECT_H

#include <oleauto.h>
#include <wrl/client.h>

#include "module_counts.h"
#include "windows_api.h"

namespace mirvane {

// Derived derives from DispatchObject<Derived, Interface> and implements the
// members of Interface after IDispatch's. It is destroyed by its last Release.
template <typename Derived, typename Interface>
class DispatchObject : public Interface, public ISupportErrorInfo {
 public:
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IDispatch) ||
        IsEqualGUID(riid, __uuidof(Interface))) {
      *ppv = static_cast<Interface*>(this);
    } else if (IsEqualGUID(riid, IID_ISupportErrorInfo)) {
      *ppv = static_cast<ISupportErrorInfo*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  ULONG STDMETHODCALLTYPE AddRef() noexcept override {
    return static_cast<ULONG>(InterlockedIncrement(&refCount));
  }

  ULONG STDMETHODCALLTYPE Release() noexcept override {
    const LONG remaining = InterlockedDecrement(&refCount);
    if (remaining == 0) delete static_cast<Derived*>(this);
    return static_cast<ULONG>(remaining);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) noexcept override {
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return typeInfo.CopyTo(info);
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) noexcept override {
    if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    return DispGetIDsOfNames(typeInfo.Get(), names, count, ids);
  }

  // A property called as a method with its arguments, as JScript calls
  // Item(i) and asks for _NewEnum, is its get: the flag is added for the type
  // library, which tells the two apart.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID riid, LCID, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) noexcept override {
    if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if ((flags & DISPATCH_METHOD) != 0) flags |= DISPATCH_PROPERTYGET;
    return DispInvoke(static_cast<Interface*>(this), typeInfo.Get(), member, flags, parameters,
                      result, exception, argumentError);
  }

  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) noexcept override {
    return IsEqualGUID(riid, __uuidof(Interface)) ? S_OK : S_FALSE;
  }

 protected:
  // typeInfo describes Interface; the object holds a reference to it.
  explicit DispatchObject(ITypeInfo* typeInfo) noexcept : typeInfo(typeInfo) {}
  ~DispatchObject() = default;

 private:
  // First, so that it goes last: the module stays loaded until the rest is
  // released.
  ObjectCountHold hold;
  LONG volatile refCount = 1;
  Microsoft::WRL::ComPtr<ITypeInfo> typeInfo;
};

}  // namespace mirvane

#endif
