// SPDX-License-Identifier: MIT
// The evaluator's COM identity: IUnknown and IExpressionEvaluator, one pointer.
#include <new>

#include "expression_evaluator.h"
#include "unknown_identity.h"

namespace mirvane {

HRESULT STDMETHODCALLTYPE ExpressionEvaluator::QueryInterface(REFIID riid, void** ppv) noexcept {
  return QueryOneInterface(static_cast<IExpressionEvaluator*>(this), IID_IExpressionEvaluator, riid,
                           ppv);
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
