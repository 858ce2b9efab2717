// SPDX-License-Identifier: MIT
// The class of Mirvane.dll: Expression Tovrel, whose objects are evaluators
// with the one custom interface IExpressionEvaluator, no type library and no
// threading model.
#include <new>

#include "component.h"
#include "expression_evaluator.h"
#include "mirvane.h"

namespace mirvane {
namespace {

// The evaluator's storage comes from ::operator new, because its Release frees
// it with ::operator delete: its destructor is not virtual, as a virtual one
// would take a slot of the interface.
HRESULT CreateEvaluator(REFIID riid, void** ppv) noexcept {
  void* storage = ::operator new(sizeof(ExpressionEvaluator), std::nothrow);
  if (storage == nullptr) return E_OUTOFMEMORY;
  ExpressionEvaluator* evaluator = new (storage) ExpressionEvaluator();
  const HRESULT result = evaluator->QueryInterface(riid, ppv);
  evaluator->Release();
  return result;
}

const ComponentDescription kExpressionTovrel{&CLSID_ExpressionTovrel,
                                             "Expression Tovrel 1.0",
                                             "Expression.Tovrel",
                                             "Expression.Tovrel.1",
                                             nullptr,
                                             nullptr,
                                             CreateEvaluator};

}  // namespace

const ComponentDescription& ModuleComponent() noexcept { return kExpressionTovrel; }

}  // namespace mirvane
