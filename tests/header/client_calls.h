/* SPDX-License-Identifier: MIT */
/*
 * Calls through mirvane.h's names beside the client's own Windows names, so
 * that a declaration of the header that took one of the client's types would
 * not compile.
 */
#ifndef CLIENT_CALLS_H
#define CLIENT_CALLS_H

#include <stddef.h>

double ClientValue(const char* text) {
  HRESULT own = {0};
  BOOL done = FALSE;
  MirvaneIClassFactory* factory = NULL;
  IExpressionEvaluator* evaluator = NULL;
  double value = TovrelExpr(text);
#ifdef __cplusplus
  MirvaneHRESULT result =
      DllGetClassObject(CLSID_ExpressionTovrel, MIRVANE_IID_IClassFactory, (void**)&factory);
  if (MIRVANE_SUCCEEDED(result)) {
    result = factory->CreateInstance(NULL, IID_IExpressionEvaluator, (void**)&evaluator);
    factory->LockServer(MIRVANE_FALSE);
    factory->Release();
  }
  if (result == MIRVANE_S_OK) {
    evaluator->SetExpression(text);
    value = evaluator->Evaluate();
    evaluator->Release();
    done = TRUE;
  }
#else
  MirvaneHRESULT result =
      DllGetClassObject(&CLSID_ExpressionTovrel, &MIRVANE_IID_IClassFactory, (void**)&factory);
  if (MIRVANE_SUCCEEDED(result)) {
    result = factory->lpVtbl->CreateInstance(factory, NULL, &IID_IExpressionEvaluator,
                                             (void**)&evaluator);
    factory->lpVtbl->LockServer(factory, MIRVANE_FALSE);
    factory->lpVtbl->Release(factory);
  }
  if (result == MIRVANE_S_OK) {
    evaluator->lpVtbl->SetExpression(evaluator, text);
    value = evaluator->lpVtbl->Evaluate(evaluator);
    evaluator->lpVtbl->Release(evaluator);
    done = TRUE;
  }
#endif
  return SUCCEEDED(own) && done == TRUE ? value : 0.0;
}

#endif
