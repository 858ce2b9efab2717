// SPDX-License-Identifier: MIT
// Evaluates expressions with one of Mirvane's COM objects, from C++: the same
// object takes each expression in turn. On Linux, where there is no COM run
// time, the class factory comes from DllGetClassObject.
//
//   evaluator [EXPRESSION]...
#include <cstdint>
#include <cstdio>

#include "mirvane.h"

namespace {

// True when the call succeeded; otherwise says which call failed.
bool Succeeded(const char* call, MirvaneHRESULT hr) {
  if (MIRVANE_SUCCEEDED(hr)) return true;
  std::fprintf(stderr, "%s failed: 0x%08lX\n", call,
               static_cast<unsigned long>(static_cast<std::uint32_t>(hr)));
  return false;
}

IExpressionEvaluator* CreateEvaluator() {
  MirvaneIClassFactory* factory = nullptr;
  if (!Succeeded("DllGetClassObject",
                 DllGetClassObject(CLSID_ExpressionTovrel, MIRVANE_IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)))) {
    return nullptr;
  }
  IExpressionEvaluator* evaluator = nullptr;
  const MirvaneHRESULT hr = factory->CreateInstance(nullptr, IID_IExpressionEvaluator,
                                                    reinterpret_cast<void**>(&evaluator));
  factory->Release();
  return Succeeded("CreateInstance", hr) ? evaluator : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  IExpressionEvaluator* evaluator = CreateEvaluator();
  if (evaluator == nullptr) return 1;
  for (int i = 1; i < argc; ++i) {
    evaluator->SetExpression(argv[i]);
    std::printf("%s -> %s -> %.17g\n", evaluator->GetInfixText(), evaluator->GetPostfixText(),
                evaluator->Evaluate());
  }
  evaluator->Release();
  return 0;
}
