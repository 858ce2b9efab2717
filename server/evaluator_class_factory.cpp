#include "evaluator_class_factory.h"

#include <new>

#include "expression_evaluator.h"
#include "module_counts.h"

namespace mirvane {

HRESULT STDMETHODCALLTYPE EvaluatorClassFactory::QueryInterface(REFIID riid, void** ppv) noexcept {
  if (ppv == nullptr) return E_POINTER;
  if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IClassFactory)) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  *ppv = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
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

}  // namespace mirvane
