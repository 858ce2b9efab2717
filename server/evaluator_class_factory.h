// The class object through which COM creates ExpressionEvaluator objects.
#ifndef MIRVANE_SERVER_EVALUATOR_CLASS_FACTORY_H
#define MIRVANE_SERVER_EVALUATOR_CLASS_FACTORY_H

#include "windows_api.h"

namespace mirvane {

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

}  // namespace mirvane

#endif
