// SPDX-License-Identifier: MIT
// The C++ COM idioms that reach the interface and the class through their
// types: __uuidof, IID_PPV_ARGS, the compiler's _com_ptr_t and WRL's ComPtr.
// Each creates an evaluator of the registered class and uses it.
#include <windows.h>
#include <objbase.h>
#include <comdef.h>
#include <wrl/client.h>

#include "check.h"
#include "mirvane.h"
#include "worked_examples.h"

_COM_SMARTPTR_TYPEDEF(IExpressionEvaluator, __uuidof(IExpressionEvaluator));

namespace {

// The identifiers that the types carry are the header's constants. The
// MinGW-w64 form of __uuidof is a constant expression in C++17.
static_assert(__uuidof(IExpressionEvaluator).Data1 == IID_IExpressionEvaluator.Data1 &&
                  __uuidof(ExpressionTovrel).Data1 == CLSID_ExpressionTovrel.Data1,
              "__uuidof gives the header's identifiers");

void CheckIdentifiers() {
  CHECK(IsEqualIID(__uuidof(IExpressionEvaluator), IID_IExpressionEvaluator));
  CHECK(IsEqualCLSID(__uuidof(ExpressionTovrel), CLSID_ExpressionTovrel));
  IExpressionEvaluator* evaluator = nullptr;
  CHECK(IsEqualIID(__uuidof(evaluator), IID_IExpressionEvaluator));
  CHECK(IsEqualIID(__uuidof(*evaluator), IID_IExpressionEvaluator));
}

// The evaluator gives every worked example its texts and value.
void CheckEvaluates(IExpressionEvaluator* evaluator) {
  if (!CHECK(evaluator != nullptr)) return;
  for (const WorkedExample& example : workedExamples) {
    evaluator->SetExpression(example.text);
    CHECK_TEXT(evaluator->GetInfixText(), example.infix);
    CHECK_TEXT(evaluator->GetPostfixText(), example.postfix);
    CHECK_VALUE(evaluator->Evaluate(), example.value);
  }
}

void CheckRawPointer() {
  IExpressionEvaluator* evaluator = nullptr;
  CHECK_RESULT(CoCreateInstance(__uuidof(ExpressionTovrel), nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&evaluator)),
               S_OK);
  CheckEvaluates(evaluator);
  IUnknown* unknown = nullptr;
  if (evaluator == nullptr) return;
  CHECK_RESULT(evaluator->QueryInterface(IID_PPV_ARGS(&unknown)), S_OK);
  CHECK(unknown == evaluator);
  CHECK(unknown->Release() == 1);
  CHECK(evaluator->Release() == 0);
}

void CheckComPtr() {
  Microsoft::WRL::ComPtr<IExpressionEvaluator> evaluator;
  CHECK_RESULT(CoCreateInstance(__uuidof(ExpressionTovrel), nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&evaluator)),
               S_OK);
  CheckEvaluates(evaluator.Get());
  // As queries by the target's __uuidof.
  Microsoft::WRL::ComPtr<IUnknown> unknown;
  CHECK_RESULT(evaluator.As(&unknown), S_OK);
  Microsoft::WRL::ComPtr<IExpressionEvaluator> again;
  CHECK_RESULT(unknown.As(&again), S_OK);
  CHECK(again.Get() == evaluator.Get());
  Microsoft::WRL::ComPtr<IClassFactory> factory;
  CHECK_RESULT(unknown.As(&factory), E_NOINTERFACE);
  CHECK(factory.Get() == nullptr);
}

void CheckComPtrT() {
  IExpressionEvaluatorPtr evaluator;
  CHECK_RESULT(evaluator.CreateInstance(__uuidof(ExpressionTovrel), nullptr, CLSCTX_INPROC_SERVER),
               S_OK);
  CheckEvaluates(evaluator);
  IExpressionEvaluatorPtr byProgId;
  CHECK_RESULT(byProgId.CreateInstance(L"Expression.Tovrel", nullptr, CLSCTX_INPROC_SERVER), S_OK);
  CheckEvaluates(byProgId);
  // Constructed from another interface pointer, it queries for its own IID.
  IUnknown* unknown = evaluator.GetInterfacePtr();
  IExpressionEvaluatorPtr fromUnknown(unknown);
  CHECK(fromUnknown == evaluator);
}

}  // namespace

int main() {
  CheckIdentifiers();
  const HRESULT initialized = CoInitialize(nullptr);
  CHECK_RESULT(initialized, S_OK);
  if (SUCCEEDED(initialized)) {
    CheckRawPointer();
    CheckComPtr();
    CheckComPtrT();
    CoUninitialize();
  }
  return CheckSummary("idioms_client");
}
