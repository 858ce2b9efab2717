// SPDX-License-Identifier: MIT
// The class object through which COM creates evaluators, and the two entry
// points that hand it out and tell whether the module may be unloaded.
#include <new>

#include "expression_evaluator.h"
#include "mirvane.h"
#include "module_counts.h"
#include "unknown_identity.h"
#include "windows_api.h"

namespace mirvane {
namespace {

// Every DllGetClassObject makes a new one on the heap; it dies at its last
// Release. Factories are not counted: only LockServer keeps the module loaded.
class EvaluatorClassFactory final : public IClassFactory {
 public:
  EvaluatorClassFactory() noexcept : refCount(1) {}
  EvaluatorClassFactory(const EvaluatorClassFactory&) = delete;
  EvaluatorClassFactory& operator=(const EvaluatorClassFactory&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  ULONG STDMETHODCALLTYPE Release() noexcept override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                           void** ppv) noexcept override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) noexcept override;

 private:
  // Only the last Release destroys a factory.
  ~EvaluatorClassFactory() = default;

  LONG volatile refCount;
};

HRESULT STDMETHODCALLTYPE EvaluatorClassFactory::QueryInterface(REFIID riid, void** ppv) noexcept {
  return QueryOneInterface(static_cast<IClassFactory*>(this), IID_IClassFactory, riid, ppv);
}

ULONG STDMETHODCALLTYPE EvaluatorClassFactory::AddRef() noexcept {
  return static_cast<ULONG>(InterlockedIncrement(&refCount));
}

ULONG STDMETHODCALLTYPE EvaluatorClassFactory::Release() noexcept {
  const LONG remaining = InterlockedDecrement(&refCount);
  if (remaining != 0) return static_cast<ULONG>(remaining);
  delete this;
  return 0;
}

// The evaluator's storage comes from ::operator new, because its Release frees
// it with ::operator delete: its destructor is not virtual, as a virtual one
// would take a slot of the interface.
HRESULT STDMETHODCALLTYPE EvaluatorClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                                                void** ppv) noexcept {
  if (ppv == nullptr) return E_POINTER;
  if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
  void* storage = ::operator new(sizeof(ExpressionEvaluator), std::nothrow);
  if (storage == nullptr) return E_OUTOFMEMORY;
  ExpressionEvaluator* evaluator = new (storage) ExpressionEvaluator();
  const HRESULT result = evaluator->QueryInterface(riid, ppv);
  evaluator->Release();
  return result;
}

HRESULT STDMETHODCALLTYPE EvaluatorClassFactory::LockServer(BOOL fLock) noexcept {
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
  if (!IsEqualGUID(rclsid, CLSID_ExpressionTovrel)) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) mirvane::EvaluatorClassFactory();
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
