// SPDX-License-Identifier: MIT
// Drives Mirvane.dll as a COM client does: it finds the library only through
// the registry and the COM run time, and never links to it.
//
//   com_client PATH
//
// PATH is the Windows path of the Mirvane.dll that was registered.
#include <windows.h>
#include <objbase.h>

#include <string>

#include "check.h"
#include "mirvane.h"
#include "worked_examples.h"

namespace {

// Checks a registered evaluator library from the outside: the registry entry, the flat exports,
// creation by CLSID and ProgID, the class factory, and loading and unloading. The path given on
// the command line is compared first with the registered one and later with that of the module COM
// really loaded. Objects start with one reference, and the counts returned by AddRef and Release
// are checked exactly, so an unbalanced reference shows up as a failed check. Order matters: the
// flat exports are tried before COM starts, and the unloading check comes last.
const wchar_t kDllName[] = L"Mirvane.dll";
const wchar_t kInprocServerKey[] = L"CLSID\\{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}\\InprocServer32";

using TovrelExprFunction = double(WINAPI*)(const char*);
using CanUnloadNowFunction = HRESULT(STDAPICALLTYPE*)();

template <typename Function>
Function ExportOf(HMODULE module, const char* name) {
  // The step through a plain function pointer type avoids compiler warnings about casting between
  // unlike function types. A missing export stays null, so callers check the result before using
  // it.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

bool SamePath(const std::wstring& left, const std::wstring& right) {
  // Ignores case but compares text only: a short and a long form of the same path count as
  // different.
  return lstrcmpiW(left.c_str(), right.c_str()) == 0;
}

std::wstring RegisteredServerPath() {
  wchar_t path[1024];
  // RegGetValueW takes the size in bytes, not characters. It also guarantees a terminating null
  // for a string value, and a value too long for the buffer gives an error and so an empty path.
  DWORD size = sizeof path;
  const LSTATUS status = RegGetValueW(HKEY_CLASSES_ROOT, kInprocServerKey, nullptr, RRF_RT_REG_SZ,
                                      nullptr, path, &size);
  return status == ERROR_SUCCESS ? std::wstring(path) : std::wstring();
}

std::wstring LoadedPath(HMODULE module) {
  wchar_t path[1024];
  const DWORD length = GetModuleFileNameW(module, path, 1024);
  // A truncated path is reported as length 1024, the full buffer size, so that length is treated
  // as a failure too.
  return length != 0 && length < 1024 ? std::wstring(path, length) : std::wstring();
}

// Loaded and freed by hand, the library goes away with the last FreeLibrary.
void CheckFlatExport(const std::wstring& path) {
  HMODULE module = LoadLibraryW(path.c_str());
  if (!CHECK(module != nullptr)) return;
  const auto tovrelExpr = ExportOf<TovrelExprFunction>(module, "TovrelExpr");
  const auto canUnloadNow = ExportOf<CanUnloadNowFunction>(module, "DllCanUnloadNow");
  if (CHECK(tovrelExpr != nullptr)) {
    for (const WorkedExample& example : workedExamples) {
      CHECK_VALUE(tovrelExpr(example.text), example.value);
    }
    CHECK_VALUE(tovrelExpr(nullptr), 0.0);
  }
  // The flat calls must leave nothing behind that would keep the library in use.
  if (CHECK(canUnloadNow != nullptr)) CHECK_RESULT(canUnloadNow(), S_OK);
  FreeLibrary(module);
  CHECK(GetModuleHandleW(kDllName) == nullptr);
}

// Expects an evaluator with exactly one reference and leaves it so: the query makes 2, AddRef 3,
// and the two releases bring it back through 2 to 1.
void CheckIdentity(IExpressionEvaluator* evaluator) {
  IUnknown* unknown = nullptr;
  CHECK_RESULT(evaluator->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  CHECK(unknown == evaluator);
  CHECK(evaluator->AddRef() == 3);
  CHECK(evaluator->Release() == 2);
  if (unknown != nullptr) CHECK(unknown->Release() == 1);
  // Starts out non-null, so the null check below proves that the failed query cleared it.
  void* other = evaluator;
  CHECK_RESULT(evaluator->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
  CHECK(other == nullptr);
}

// Calls the stages separately, in the order they depend on. Multiplication binds tighter, so the
// postfix form computes 2 * 3 = 6 first and then 1 + 6 = 7.
void CheckStagesOneByOne(IExpressionEvaluator* evaluator) {
  evaluator->SetExpression(" 1 + 2 * 3 ");
  evaluator->RemoveWhitespace();
  evaluator->Tokenize();
  CHECK_TEXT(evaluator->GetInfixText(), "[1] + [2] * [3]");
  evaluator->ConvertToPostfix();
  CHECK_TEXT(evaluator->GetPostfixText(), "[1] [2] [3] * +");
  CHECK_VALUE(evaluator->Evaluate(), 7.0);
  evaluator->Reset();
  CHECK_TEXT(evaluator->GetInfixText(), "");
}

void DriveEverySlot(IExpressionEvaluator* evaluator) {
  CheckIdentity(evaluator);
  for (const WorkedExample& example : workedExamples) {
    evaluator->SetExpression(example.text);
    CHECK_TEXT(evaluator->GetInfixText(), example.infix);
    CHECK_TEXT(evaluator->GetPostfixText(), example.postfix);
    CHECK_VALUE(evaluator->Evaluate(), example.value);
  }
  CheckStagesOneByOne(evaluator);
}

// The caller owns the returned reference; on failure the result is null.
IExpressionEvaluator* CreateEvaluator(REFCLSID clsid) {
  void* object = nullptr;
  CHECK_RESULT(
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IExpressionEvaluator, &object),
      S_OK);
  return static_cast<IExpressionEvaluator*>(object);
}

void CheckCreatedBy(REFCLSID clsid) {
  IExpressionEvaluator* evaluator = CreateEvaluator(clsid);
  if (!CHECK(evaluator != nullptr)) return;
  DriveEverySlot(evaluator);
  // Zero here also shows that DriveEverySlot gave back every reference it took.
  CHECK(evaluator->Release() == 0);
}

void CheckProgIds() {
  for (const wchar_t* progId : {L"Expression.Tovrel", L"Expression.Tovrel.1"}) {
    CLSID clsid = CLSID_NULL;
    CHECK_RESULT(CLSIDFromProgID(progId, &clsid), S_OK);
    CHECK(IsEqualCLSID(clsid, CLSID_ExpressionTovrel));
    CheckCreatedBy(clsid);
  }
  LPOLESTR progId = nullptr;
  CHECK_RESULT(ProgIDFromCLSID(CLSID_ExpressionTovrel, &progId), S_OK);
  CHECK(progId != nullptr && lstrcmpW(progId, L"Expression.Tovrel.1") == 0);
  // COM allocated this string and the caller must free it; a null pointer is accepted.
  CoTaskMemFree(progId);
}

// Needs all evaluators released beforehand, since the first answer expected from canUnloadNow is
// S_OK. Only the server lock then switches it to S_FALSE and back.
void CheckClassObject(CanUnloadNowFunction canUnloadNow) {
  IClassFactory* factory = nullptr;
  CHECK_RESULT(CoGetClassObject(CLSID_ExpressionTovrel, CLSCTX_INPROC_SERVER, nullptr,
                                IID_IClassFactory, reinterpret_cast<void**>(&factory)),
               S_OK);
  if (!CHECK(factory != nullptr)) return;
  CHECK_RESULT(canUnloadNow(), S_OK);
  CHECK_RESULT(factory->LockServer(TRUE), S_OK);
  CHECK_RESULT(canUnloadNow(), S_FALSE);
  CHECK_RESULT(factory->LockServer(FALSE), S_OK);
  CHECK_RESULT(canUnloadNow(), S_OK);
  // A non-null outer object asks for aggregation. That refusal must leave the out pointer
  // untouched, while the unsupported interface after it must set the pointer to null.
  void* object = factory;
  CHECK_RESULT(factory->CreateInstance(factory, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  CHECK(object == factory);
  CHECK_RESULT(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
  CHECK(object == nullptr);
  factory->Release();
}

// DllCanUnloadNow does not count class objects: a client that keeps one locks
// the server, and then COM's sweeps for unused libraries leave the module
// loaded and the factory usable (one sweep frees an unlocked one).
void CheckLockedFactoryOutlivesSweeps(HMODULE module) {
  IClassFactory* factory = nullptr;
  CHECK_RESULT(CoGetClassObject(CLSID_ExpressionTovrel, CLSCTX_INPROC_SERVER, nullptr,
                                IID_IClassFactory, reinterpret_cast<void**>(&factory)),
               S_OK);
  if (!CHECK(factory != nullptr)) return;
  CHECK_RESULT(factory->LockServer(TRUE), S_OK);
  CoFreeUnusedLibrariesEx(0, 0);
  CoFreeUnusedLibrariesEx(0, 0);
  CHECK(GetModuleHandleW(kDllName) == module);
  IExpressionEvaluator* evaluator = nullptr;
  CHECK_RESULT(factory->CreateInstance(nullptr, IID_IExpressionEvaluator,
                                       reinterpret_cast<void**>(&evaluator)),
               S_OK);
  if (CHECK(evaluator != nullptr)) {
    evaluator->SetExpression("2*(3+4)");
    CHECK_VALUE(evaluator->Evaluate(), 14.0);
    CHECK(evaluator->Release() == 0);
  }
  CHECK_RESULT(factory->LockServer(FALSE), S_OK);
  // The lock is undone and the factory released, so that the unloading check that follows can
  // succeed.
  factory->Release();
}

// COM frees an unused library on a later sweep, after a delay of its own
// choosing; a bounded number of sweeps gives it the chance.
bool UnloadedBySweeps() {
  // At most 100 sweeps with 50 ms pauses, about five seconds before giving up.
  for (int sweep = 0; sweep < 100; ++sweep) {
    CoFreeUnusedLibrariesEx(0, 0);
    if (GetModuleHandleW(kDllName) == nullptr) return true;
    Sleep(50);
  }
  return false;
}

void CheckServedByModule(const std::wstring& path) {
  IExpressionEvaluator* evaluator = CreateEvaluator(CLSID_ExpressionTovrel);
  if (!CHECK(evaluator != nullptr)) return;
  HMODULE module = GetModuleHandleW(kDllName);
  if (!CHECK(module != nullptr)) return;
  CHECK(SamePath(LoadedPath(module), path));
  const auto canUnloadNow = ExportOf<CanUnloadNowFunction>(module, "DllCanUnloadNow");
  if (!CHECK(canUnloadNow != nullptr)) return;
  // The live evaluator alone must hold the library: it answers S_FALSE, and a sweep leaves the
  // module in place.
  CHECK_RESULT(canUnloadNow(), S_FALSE);
  CoFreeUnusedLibrariesEx(0, 0);
  CHECK(GetModuleHandleW(kDllName) == module);
  CHECK(evaluator->Release() == 0);
  CheckClassObject(canUnloadNow);
  CheckLockedFactoryOutlivesSweeps(module);
  // Has to come last, because the module handle and canUnloadNow are invalid once the library is
  // gone.
  CHECK(UnloadedBySweeps());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    printf("usage: com_client PATH-OF-REGISTERED-MIRVANE-DLL\n");
    return 2;
  }
  const std::wstring path = argv[1];
  CHECK(SamePath(RegisteredServerPath(), path));
  // Runs before COM is started, while nothing else holds the library, so its single FreeLibrary
  // can be expected to unload it.
  CheckFlatExport(path);
  const HRESULT initialized = CoInitialize(nullptr);
  CHECK_RESULT(initialized, S_OK);
  if (SUCCEEDED(initialized)) {
    CheckProgIds();
    CheckCreatedBy(CLSID_ExpressionTovrel);
    CheckServedByModule(path);
    CoUninitialize();
  }
  return CheckSummary("com_client");
}
