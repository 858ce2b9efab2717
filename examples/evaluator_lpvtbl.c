/* SPDX-License-Identifier: MIT */
/*
 * Evaluates an expression with Mirvane's COM object, from C, through the
 * lpVtbl form; on Linux, where there is no COM run time, the class factory
 * comes from DllGetClassObject.
 *
 *   evaluator_lpvtbl [EXPRESSION]
 */
#include <stdint.h>
#include <stdio.h>

#include "mirvane.h"

/* Says which call failed; gives the exit status 1. */
static int Failed(const char* call, MirvaneHRESULT hr) {
  fprintf(stderr, "%s failed: 0x%08lX\n", call, (unsigned long)(uint32_t)hr);
  return 1;
}

int main(int argc, char** argv) {
  const char* text = argc > 1 ? argv[1] : "2*(3+4)";
  MirvaneIClassFactory* factory = NULL;
  IExpressionEvaluator* evaluator = NULL;
  MirvaneHRESULT hr =
      DllGetClassObject(&CLSID_ExpressionTovrel, &MIRVANE_IID_IClassFactory, (void**)&factory);
  if (MIRVANE_FAILED(hr)) return Failed("DllGetClassObject", hr);

  hr =
      factory->lpVtbl->CreateInstance(factory, NULL, &IID_IExpressionEvaluator, (void**)&evaluator);
  factory->lpVtbl->Release(factory);
  if (MIRVANE_FAILED(hr)) return Failed("CreateInstance", hr);

  evaluator->lpVtbl->SetExpression(evaluator, text);
  printf("infix:   %s\n", evaluator->lpVtbl->GetInfixText(evaluator));
  printf("postfix: %s\n", evaluator->lpVtbl->GetPostfixText(evaluator));
  printf("value:   %.17g\n", evaluator->lpVtbl->Evaluate(evaluator));
  evaluator->lpVtbl->Release(evaluator);
  return 0;
}
