// SPDX-License-Identifier: MIT
// The class object through which COM creates the objects of the module's
// class, and the two entry points that hand it out and tell whether the module
// may be unloaded.
#include <new>

#include "component.h"
#include "module_counts.h"
#include "unknown_identity.h"
#include "windows_api.h"

namespace mirvane {
namespace {

// Every DllGetClassObject makes a new one on the heap; it dies at its last
// Release. Factories are not counted: only LockServer keeps the module loaded.
class ComponentClassFactory final : public IClassFactory {
 public:
  explicit ComponentClassFactory(const ComponentDescription& component) noexcept
      : refCount(1), component(component) {}
  ComponentClassFactory(const ComponentClassFactory&) = delete;
  ComponentClassFactory& operator=(const ComponentClassFactory&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  ULONG STDMETHODCALLTYPE Release() noexcept override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                           void** ppv) noexcept override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) noexcept override;

 private:
  // Only the last Release destroys a factory.
  ~ComponentClassFactory() = default;

  LONG volatile refCount;
  const ComponentDescription& component;
};

HRESULT STDMETHODCALLTYPE ComponentClassFactory::QueryInterface(REFIID riid, void** ppv) noexcept {
  return QueryOneInterface(static_cast<IClassFactory*>(this), IID_IClassFactory, riid, ppv);
}

ULONG STDMETHODCALLTYPE ComponentClassFactory::AddRef() noexcept {
  return static_cast<ULONG>(InterlockedIncrement(&refCount));
}

ULONG STDMETHODCALLTYPE ComponentClassFactory::Release() noexcept {
  const LONG remaining = InterlockedDecrement(&refCount);
  if (remaining != 0) return static_cast<ULONG>(remaining);
  delete this;
  return 0;
}

HRESULT STDMETHODCALLTYPE ComponentClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                                                void** ppv) noexcept {
  if (ppv == nullptr) return E_POINTER;
  if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
  return component.createInstance(riid, ppv);
}

HRESULT STDMETHODCALLTYPE ComponentClassFactory::LockServer(BOOL fLock) noexcept {
  if (fLock) {
    AddLock();
  } else {
    RemoveLock();
  }
  return S_OK;
}

}  // namespace
}  // namespace mirvane

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  const mirvane::ComponentDescription& component = mirvane::ModuleComponent();
  if (!IsEqualGUID(rclsid, *component.clsid)) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) mirvane::ComponentClassFactory(component);
  if (factory == nullptr) return E_OUTOFMEMORY;
  const HRESULT result = factory->QueryInterface(riid, ppv);
  factory->Release();
  return result;
}

// Each count is read once, by a single atomic load, objects first.
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  if (mirvane::ObjectCount() != 0) return S_FALSE;
  if (mirvane::LockCount() != 0) return S_FALSE;
  return S_OK;
}
