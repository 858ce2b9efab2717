// SPDX-License-Identifier: MIT
// Evaluates an expression with Mirvane's COM class, from C++, created by its
// ProgID and held by a smart pointer.
//
//   evaluate_cpp [EXPRESSION]
#include <windows.h>
#include <objbase.h>
#include <wrl/client.h>

#include <cstdio>

#include "mirvane.h"

namespace {

using Microsoft::WRL::ComPtr;

// True when the call succeeded; otherwise says which call failed.
bool Succeeded(const char* call, HRESULT hr) {
  if (SUCCEEDED(hr)) return true;
  std::fprintf(stderr, "%s failed: 0x%08lX\n", call, static_cast<unsigned long>(hr));
  return false;
}

int Evaluate(const char* text) {
  CLSID clsid;
  if (!Succeeded("CLSIDFromProgID", CLSIDFromProgID(L"Expression.Tovrel", &clsid))) return 1;
  // IID_PPV_ARGS passes __uuidof(IExpressionEvaluator) and the pointer's
  // address; the ComPtr releases the object when it goes out of scope.
  ComPtr<IExpressionEvaluator> evaluator;
  if (!Succeeded("CoCreateInstance", CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                                      IID_PPV_ARGS(&evaluator)))) {
    return 1;
  }
  evaluator->SetExpression(text);
  std::printf("infix:   %s\n", evaluator->GetInfixText());
  std::printf("postfix: %s\n", evaluator->GetPostfixText());
  std::printf("value:   %.17g\n", evaluator->Evaluate());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* text = argc > 1 ? argv[1] : "2*(3+4)";
  if (!Succeeded("CoInitialize", CoInitialize(nullptr))) return 1;
  const int status = Evaluate(text);
  CoUninitialize();
  return status;
}
