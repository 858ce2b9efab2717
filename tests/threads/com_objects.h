// Objects made the way a COM client makes them on a system without COM.
#ifndef MIRVANE_TESTS_THREADS_COM_OBJECTS_H
#define MIRVANE_TESTS_THREADS_COM_OBJECTS_H

#include "mirvane.h"

namespace mirvane {

// Null when the module refuses.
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

}  // namespace mirvane

#endif
