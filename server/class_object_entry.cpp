// The two exported entry points by which COM reaches the class object and asks
// whether the module may be unloaded.
#include <new>

#include "evaluator_class_factory.h"
#include "mirvane.h"
#include "module_counts.h"

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (!IsEqualGUID(rclsid, CLSID_ExpressionTovrel)) return CLASS_E_CLASSNOTAVAILABLE;
  mirvane::EvaluatorClassFactory* factory = new (std::nothrow) mirvane::EvaluatorClassFactory();
  if (factory == nullptr) return E_OUTOFMEMORY;
  const HRESULT result = factory->QueryInterface(riid, ppv);
  factory->Release();
  return result;
}

// Each counter is read once, by a single atomic 32-bit load, objects first.
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  if (mirvane::ObjectCount() != 0) return S_FALSE;
  if (mirvane::LockCount() != 0) return S_FALSE;
  return S_OK;
}
