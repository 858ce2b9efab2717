// SPDX-License-Identifier: MIT
#include "evaluator_factory.h"

EvaluatorReference::EvaluatorReference() {
  IClassFactory* factory = nullptr;
  // On a refusal evaluator stays null, which is how callers learn of it.
  if (FAILED(DllGetClassObject(CLSID_ExpressionTovrel, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)))) {
    return;
  }
  void* created = nullptr;
  if (SUCCEEDED(factory->CreateInstance(nullptr, IID_IExpressionEvaluator, &created))) {
    evaluator = static_cast<IExpressionEvaluator*>(created);
  }
  // The factory goes on either outcome; the reference from CreateInstance remains for the
  // destructor to release.
  factory->Release();
}

EvaluatorReference::~EvaluatorReference() {
  if (evaluator != nullptr) evaluator->Release();
}

IExpressionEvaluator* EvaluatorOrError(benchmark::State& state,
                                       const EvaluatorReference& reference) {
  // SkipWithError does not leave the benchmark function, so the caller must still test for null.
  if (reference.Get() == nullptr) state.SkipWithError("the class factory made no evaluator");
  return reference.Get();
}
