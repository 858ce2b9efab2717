// The evaluator's COM identity: IUnknown and IExpressionEvaluator, one pointer.
#include <new>

#include "expression_evaluator.h"

namespace mirvane {

HRESULT STDMETHODCALLTYPE ExpressionEvaluator::QueryInterface(REFIID riid, void** ppv) noexcept {
  if (ppv == nullptr) return E_POINTER;
  if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IExpressionEvaluator)) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  *ppv = static_cast<IExpressionEvaluator*>(this);
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE ExpressionEvaluator::AddRef() noexcept {
  return static_cast<ULONG>(InterlockedIncrement(&refCount));
}

ULONG STDMETHODCALLTYPE ExpressionEvaluator::Release() noexcept {
  const LONG remaining = InterlockedDecrement(&refCount);
  if (remaining != 0) return static_cast<ULONG>(remaining);
  // Evaluators live in storage from ::operator new (see the class factory); the
  // destructor is not virtual, as a virtual one would take an interface slot.
  this->ExpressionEvaluator::~ExpressionEvaluator();
  ::operator delete(this);
  return 0;
}

}  // namespace mirvane
