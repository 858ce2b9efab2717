// SPDX-License-Identifier: MIT
// The GUIDs of the header, defined here: first, before the header declares
// them.
#include <initguid.h>

#include "automation_calls.h"

#include <cstdio>

namespace {

using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

// True on failure, so that Open can stop at once. Other success codes pass as well, such as the
// S_FALSE that CoInitialize gives on a thread already initialized.
bool Failed(const char* call, HRESULT result) {
  if (SUCCEEDED(result)) return false;
  std::fprintf(stderr, "%s failed: 0x%08lX\n", call, static_cast<unsigned long>(result));
  return true;
}

}  // namespace

AutomationCalls::~AutomationCalls() {
  if (evaluator != nullptr) evaluator->Release();
}

bool AutomationCalls::Open() {
  if (Failed("CoInitialize", CoInitialize(nullptr))) return false;
  HMODULE module = LoadLibraryW(L"MirvaneAutomation.dll");
  // A module that did not load gives null here just as a missing export does, so the one test
  // below covers both.
  const auto getClassObject = reinterpret_cast<GetClassObject>(reinterpret_cast<void (*)()>(
      module != nullptr ? GetProcAddress(module, "DllGetClassObject") : nullptr));
  if (getClassObject == nullptr) {
    std::fprintf(stderr, "MirvaneAutomation.dll cannot be loaded beside the program\n");
    return false;
  }
  IClassFactory* factory = nullptr;
  if (Failed("DllGetClassObject", getClassObject(CLSID_MirvaneEvaluator, IID_IClassFactory,
                                                 reinterpret_cast<void**>(&factory)))) {
    return false;
  }
  const HRESULT created =
      factory->CreateInstance(nullptr, IID_IMirvaneEvaluator, reinterpret_cast<void**>(&evaluator));
  // Released before the result is tested, so that a failed creation gives the factory back too.
  factory->Release();
  if (Failed("CreateInstance", created)) return false;
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"Evaluate")};
  // Invoke takes a number, not a name. Looking it up once here keeps the lookup out of the timed
  // calls.
  return !Failed("GetIDsOfNames",
                 evaluator->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &evaluate));
}

void AutomationCalls::Prepare(const std::vector<std::string>& texts,
                              std::vector<BSTR>& bstrs) const {
  for (const std::string& text : texts) {
    // This call only measures: "é" is two bytes of UTF-8 but one unit. An empty text gives 0 and
    // so a BSTR of length zero.
    const int units =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR bstr = SysAllocStringLen(nullptr, static_cast<UINT>(units));
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bstr, units);
    bstrs.push_back(bstr);
  }
}

// Needs a successful Open. The argument only borrows text and is never cleared, so the caller can
// pass the same BSTR on every pass.
double AutomationCalls::ByInvoke(BSTR text) const {
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_BSTR;
  V_BSTR(&argument) = text;
  // One positional argument, none named.
  DISPPARAMS parameters = {&argument, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  evaluator->Invoke(evaluate, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result,
                    nullptr, nullptr);
  return V_R8(&result);
}

// Needs a successful Open too, but goes without the DISPID and the VARIANTs.
double AutomationCalls::ByInterface(BSTR text) const {
  double value = 0.0;
  evaluator->Evaluate(text, &value);
  return value;
}
