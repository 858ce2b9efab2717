// SPDX-License-Identifier: MIT
// A client built as MSVC builds one: compiled by clang in MSVC mode, which
// reads mirvane.h as MSVC does, and linked by lld-link with Mirvane.lib. It
// calls the flat exports through the import library and creates the
// registered class with __uuidof and IID_PPV_ARGS.
//
// It has no C run time of its own, only msvcrt.dll's functions: its entry
// point is MsvcClientStart, and nothing in it needs construction at start.
#include <windows.h>
#include <objbase.h>
#include <stdlib.h>

#include "check.h"
#include "mirvane.h"
#include "worked_examples.h"

// The compiler's mark that floating point is used, which the run time would
// otherwise define.
extern "C" int _fltused = 0;

namespace {

void CheckFlatExports() {
  CHECK(GetModuleHandleW(L"Mirvane.dll") != nullptr);
  for (const WorkedExample& example : workedExamples) {
    CHECK_VALUE(TovrelExpr(example.text), example.value);
  }
  CHECK(MirvaneVersion() == MIRVANE_VERSION);
}

void CheckCreatedByUuidOf() {
  CHECK(IsEqualIID(__uuidof(IExpressionEvaluator), IID_IExpressionEvaluator));
  CHECK(IsEqualCLSID(__uuidof(ExpressionTovrel), CLSID_ExpressionTovrel));
  IExpressionEvaluator* evaluator = nullptr;
  CHECK_RESULT(CoCreateInstance(__uuidof(ExpressionTovrel), nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&evaluator)),
               S_OK);
  if (!CHECK(evaluator != nullptr)) return;
  for (const WorkedExample& example : workedExamples) {
    evaluator->SetExpression(example.text);
    CHECK_TEXT(evaluator->GetPostfixText(), example.postfix);
    CHECK_VALUE(evaluator->Evaluate(), example.value);
  }
  CHECK(evaluator->Release() == 0);
}

}  // namespace

extern "C" void MsvcClientStart() {
  CheckFlatExports();
  const HRESULT initialized = CoInitialize(nullptr);
  CHECK_RESULT(initialized, S_OK);
  if (SUCCEEDED(initialized)) {
    CheckCreatedByUuidOf();
    CoUninitialize();
  }
  // msvcrt's exit writes out what printf holds.
  exit(CheckSummary("msvc_client"));
}
