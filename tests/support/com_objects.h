// SPDX-License-Identifier: MIT
// Objects made the way a COM client makes them on a system without COM: the
// class object from DllGetClassObject, then IClassFactory::CreateInstance.
#ifndef MIRVANE_TESTS_SUPPORT_COM_OBJECTS_H
#define MIRVANE_TESTS_SUPPORT_COM_OBJECTS_H

#include "com_base.h"
#include "mirvane.h"

namespace mirvane {

// Each is null when the module refuses, and the caller holds its one reference.
inline IClassFactory* NewFactory() {
  void* factory = nullptr;
  if (DllGetClassObject(CLSID_ExpressionTovrel, IID_IClassFactory, &factory) != S_OK) {
    return nullptr;
  }
  return static_cast<IClassFactory*>(factory);
}

inline IExpressionEvaluator* NewEvaluator(IClassFactory* factory) {
  void* evaluator = nullptr;
  if (factory->CreateInstance(nullptr, IID_IExpressionEvaluator, &evaluator) != S_OK) {
    return nullptr;
  }
  return static_cast<IExpressionEvaluator*>(evaluator);
}

// Through a factory of its own, released again before this returns.
inline IExpressionEvaluator* NewEvaluator() {
  IClassFactory* factory = NewFactory();
  if (factory == nullptr) return nullptr;
  IExpressionEvaluator* evaluator = NewEvaluator(factory);
  factory->Release();
  return evaluator;
}

}  // namespace mirvane

#endif
