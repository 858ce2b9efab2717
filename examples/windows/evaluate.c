/* SPDX-License-Identifier: MIT */
/*
 * Evaluates an expression with Mirvane's COM class, from C.
 *
 *   evaluate_c [EXPRESSION]
 */
#include <windows.h>
#include <objbase.h>
#include <stdio.h>

#include "mirvane.h"

/* Says which call failed; gives the exit status 1. */
static int Failed(const char* call, HRESULT hr) {
  fprintf(stderr, "%s failed: 0x%08lX\n", call, (unsigned long)hr);
  return 1;
}

int main(int argc, char** argv) {
  const char* text = argc > 1 ? argv[1] : "2*(3+4)";
  IExpressionEvaluator* evaluator = NULL;
  HRESULT hr = CoInitialize(NULL);
  /* S_FALSE, which says that COM was already initialized on this thread, passes this test and
     needs its CoUninitialize too; only a failure returns without one. */
  if (FAILED(hr)) return Failed("CoInitialize", hr);

  hr = CoCreateInstance(&CLSID_ExpressionTovrel, NULL, CLSCTX_INPROC_SERVER,
                        &IID_IExpressionEvaluator, (void**)&evaluator);
  if (FAILED(hr)) {
    CoUninitialize();
    return Failed("CoCreateInstance", hr);
  }
  evaluator->lpVtbl->SetExpression(evaluator, text);
  printf("infix:   %s\n", evaluator->lpVtbl->GetInfixText(evaluator));
  printf("postfix: %s\n", evaluator->lpVtbl->GetPostfixText(evaluator));
  printf("value:   %.17g\n", evaluator->lpVtbl->Evaluate(evaluator));
  /* The release comes before CoUninitialize, which can unload the DLL whose code it runs, and
     after the printing, since the two texts belong to the object. */
  evaluator->lpVtbl->Release(evaluator);

  CoUninitialize();
  return 0;
}
