// SPDX-License-Identifier: MIT
// The apartment rule, as a client meets it. The class is registered without a
// threading model, so COM makes its objects in the main single-threaded
// apartment (the first thread that called CoInitialize). Another apartment
// gets them only through a proxy, and none can be made for
// IExpressionEvaluator, whose slots do not return HRESULT: a thread of the
// multithreaded apartment, or of a second STA, that asks for the interface
// gets E_NOINTERFACE. TovrelExpr needs no apartment at all.
//
//   apartment_client     (the class registered, Mirvane.dll beside the program)
#include <windows.h>
#include <objbase.h>

#include "check.h"
#include "mirvane.h"

namespace {

HRESULT CreateObject(REFIID iid, void** object) {
  *object = nullptr;
  return CoCreateInstance(CLSID_ExpressionTovrel, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

// What a thread of another apartment gets: E_NOINTERFACE for the interface,
// from creation and from QueryInterface on the proxy of the object's IUnknown.
void CheckRefusedInOtherApartment() {
  void* object = &object;
  CHECK_RESULT(CreateObject(IID_IExpressionEvaluator, &object), E_NOINTERFACE);
  CHECK(object == nullptr);
  IUnknown* proxy = nullptr;
  CHECK_RESULT(CreateObject(IID_IUnknown, reinterpret_cast<void**>(&proxy)), S_OK);
  if (CHECK(proxy != nullptr)) {
    object = &object;
    CHECK_RESULT(proxy->QueryInterface(IID_IExpressionEvaluator, &object), E_NOINTERFACE);
    CHECK(object == nullptr);
    proxy->Release();
  }
}

using TovrelExprFunction = double(WINAPI*)(const char*);

void CheckTovrelExprWithoutApartment() {
  const auto tovrelExpr = reinterpret_cast<TovrelExprFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"Mirvane.dll"), "TovrelExpr")));
  if (CHECK(tovrelExpr != nullptr)) CHECK_VALUE(tovrelExpr("2*(3+4)"), 14.0);
}

DWORD WINAPI InMultithreadedApartment(void*) {
  CheckTovrelExprWithoutApartment();
  const HRESULT initialized = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  CHECK_RESULT(initialized, S_OK);
  if (SUCCEEDED(initialized)) {
    CheckRefusedInOtherApartment();
    CoUninitialize();
  }
  return 0;
}

DWORD WINAPI InSecondSingleThreadedApartment(void*) {
  const HRESULT initialized = CoInitialize(nullptr);
  CHECK_RESULT(initialized, S_OK);
  if (SUCCEEDED(initialized)) {
    CheckRefusedInOtherApartment();
    CoUninitialize();
  }
  return 0;
}

// The main STA serves the other apartments' calls through its messages, so it
// pumps them until the thread has ended.
void RunWhilePumping(LPTHREAD_START_ROUTINE body) {
  HANDLE thread = CreateThread(nullptr, 0, body, nullptr, 0, nullptr);
  if (!CHECK(thread != nullptr)) return;
  const DWORD deadline = GetTickCount() + 60000;
  for (;;) {
    const DWORD waited = MsgWaitForMultipleObjects(1, &thread, FALSE, 1000, QS_ALLINPUT);
    if (waited == WAIT_OBJECT_0) break;
    if (!CHECK(GetTickCount() < deadline)) break;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  CloseHandle(thread);
}

}  // namespace

int main() {
  const HRESULT initialized = CoInitialize(nullptr);
  CHECK_RESULT(initialized, S_OK);
  if (SUCCEEDED(initialized)) {
    IExpressionEvaluator* evaluator = nullptr;
    CHECK_RESULT(CreateObject(IID_IExpressionEvaluator, reinterpret_cast<void**>(&evaluator)),
                 S_OK);
    if (CHECK(evaluator != nullptr)) {
      evaluator->SetExpression("2*(3+4)");
      CHECK_VALUE(evaluator->Evaluate(), 14.0);
      RunWhilePumping(InMultithreadedApartment);
      RunWhilePumping(InSecondSingleThreadedApartment);
      CHECK(evaluator->Release() == 0);
    }
    CoUninitialize();
  }
  return CheckSummary("apartment_client");
}
