/* SPDX-License-Identifier: MIT */
/*
 * A COM client written in C: the evaluator through the lpVtbl form of the
 * public header, created by the COM run time from the registry.
 */
#include <windows.h>
#include <objbase.h>

#include "check.h"
#include "mirvane.h"
#include "worked_examples.h"

/* Runs each worked example through one evaluator via its C function table, passing the object
   explicitly as the first argument. main creates the object from the registered class and passes
   it here, holding one reference throughout. The query for IUnknown adds a second, so releasing it
   must report 1, and main's final Release must report 0. */
static void DriveEvaluator(IExpressionEvaluator* evaluator) {
  IUnknown* unknown = NULL;
  size_t i;
  for (i = 0; i < WORKED_EXAMPLE_COUNT; ++i) {
    evaluator->lpVtbl->SetExpression(evaluator, workedExamples[i].text);
    CHECK_TEXT(evaluator->lpVtbl->GetInfixText(evaluator), workedExamples[i].infix);
    CHECK_TEXT(evaluator->lpVtbl->GetPostfixText(evaluator), workedExamples[i].postfix);
    CHECK_VALUE(evaluator->lpVtbl->Evaluate(evaluator), workedExamples[i].value);
  }
  CHECK_RESULT(evaluator->lpVtbl->QueryInterface(evaluator, &IID_IUnknown, (void**)&unknown), S_OK);
  CHECK((void*)unknown == (void*)evaluator);
  if (unknown != NULL) CHECK(unknown->lpVtbl->Release(unknown) == 1);
}

int main(void) {
  IExpressionEvaluator* evaluator = NULL;
  const HRESULT initialized = CoInitialize(NULL);
  CHECK_RESULT(initialized, S_OK);
  /* CoUninitialize may only balance a successful CoInitialize, and the evaluator has to be
     released before it, while the library is still loaded. */
  if (SUCCEEDED(initialized)) {
    CHECK_RESULT(CoCreateInstance(&CLSID_ExpressionTovrel, NULL, CLSCTX_INPROC_SERVER,
                                  &IID_IExpressionEvaluator, (void**)&evaluator),
                 S_OK);
    if (CHECK(evaluator != NULL)) {
      DriveEvaluator(evaluator);
      CHECK(evaluator->lpVtbl->Release(evaluator) == 0);
    }
    CoUninitialize();
  }
  return CheckSummary("c_client");
}
