/* SPDX-License-Identifier: MIT */
/*
 * Prints the value of 2*(3+4) by TovrelExpr, the postfix text and the value of
 * 1+2*3 by the evaluator object, and the version of the Mirvane that it runs
 * with; exits with 1 when a call fails or the version is not the one of the
 * header.
 */
#include <stdio.h>

#include "mirvane.h"

int main(void) {
  MirvaneIClassFactory* factory = NULL;
  IExpressionEvaluator* evaluator = NULL;
  if (MIRVANE_FAILED(DllGetClassObject(&CLSID_ExpressionTovrel, &MIRVANE_IID_IClassFactory,
                                       (void**)&factory))) {
    return 1;
  }
  if (MIRVANE_FAILED(factory->lpVtbl->CreateInstance(factory, NULL, &IID_IExpressionEvaluator,
                                                     (void**)&evaluator))) {
    factory->lpVtbl->Release(factory);
    return 1;
  }
  factory->lpVtbl->Release(factory);
  evaluator->lpVtbl->SetExpression(evaluator, "1+2*3");
  printf("%g %s %g %s\n", TovrelExpr("2*(3+4)"), evaluator->lpVtbl->GetPostfixText(evaluator),
         evaluator->lpVtbl->Evaluate(evaluator), MIRVANE_VERSION_STRING);
  evaluator->lpVtbl->Release(evaluator);
  return MirvaneVersion() == MIRVANE_VERSION ? 0 : 1;
}
