// SPDX-License-Identifier: MIT
// Creates the evaluator as a registration-free COM client does, with nothing
// in the registry: an activation context names the class, from the assembly
// manifest of Mirvane.dll.
//
//   activation_client with-manifest
//     The application manifest beside the program depends on the assembly
//     Mirvane, which the loader finds in the Mirvane.dll beside the program
//     (its manifest resource): the class is created from there by its CLSID
//     and by its ProgIDs.
//   activation_client without-manifest
//     No application manifest: creation fails as for any class that nobody
//     registered. An activation context made from the Mirvane.manifest beside
//     the program then creates it; that file is the one inside the DLL.
#include <windows.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "check.h"
#include "mirvane.h"
#include "worked_examples.h"

namespace {

const wchar_t kClassKey[] = L"CLSID\\{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}";

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length != 0 && length < MAX_PATH ? length : 0);
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::wstring LoadedPath(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return length != 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

bool ClassIsRegistered() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

HRESULT CreateEvaluator(REFCLSID clsid, IExpressionEvaluator** evaluator) {
  *evaluator = nullptr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IExpressionEvaluator,
                          reinterpret_cast<void**>(evaluator));
}

// Creates the object, checks that the Mirvane.dll beside the program serves
// it, and drives it through the worked examples.
void CheckCreatedFromProgramFolder(REFCLSID clsid) {
  IExpressionEvaluator* evaluator = nullptr;
  CHECK_RESULT(CreateEvaluator(clsid, &evaluator), S_OK);
  if (!CHECK(evaluator != nullptr)) return;
  const std::wstring served = LoadedPath(GetModuleHandleW(L"Mirvane.dll"));
  CHECK(lstrcmpiW(served.c_str(), (ProgramFolder() + L"Mirvane.dll").c_str()) == 0);
  for (const WorkedExample& example : workedExamples) {
    evaluator->SetExpression(example.text);
    CHECK_TEXT(evaluator->GetInfixText(), example.infix);
    CHECK_TEXT(evaluator->GetPostfixText(), example.postfix);
    CHECK_VALUE(evaluator->Evaluate(), example.value);
  }
  CHECK(evaluator->Release() == 0);
}

// The class by its CLSID and by both ProgIDs, as the active context names them.
void CheckClassInActivationContext() {
  CheckCreatedFromProgramFolder(CLSID_ExpressionTovrel);
  for (const wchar_t* progId : {L"Expression.Tovrel", L"Expression.Tovrel.1"}) {
    // Wine 8 answers with an alias of its own making for the class, not with
    // the CLSID itself; what the answer creates is checked.
    CLSID clsid = CLSID_NULL;
    CHECK_RESULT(CLSIDFromProgID(progId, &clsid), S_OK);
    CheckCreatedFromProgramFolder(clsid);
  }
  LPOLESTR progId = nullptr;
  CHECK_RESULT(ProgIDFromCLSID(CLSID_ExpressionTovrel, &progId), S_OK);
  CHECK(progId != nullptr && lstrcmpW(progId, L"Expression.Tovrel.1") == 0);
  CoTaskMemFree(progId);
}

// What a client finds when neither the registry nor a manifest names the class.
void CheckClassUnknown() {
  IExpressionEvaluator* evaluator = nullptr;
  CHECK_RESULT(CreateEvaluator(CLSID_ExpressionTovrel, &evaluator), REGDB_E_CLASSNOTREG);
  CHECK(evaluator == nullptr);
  CLSID clsid = CLSID_NULL;
  CHECK_RESULT(CLSIDFromProgID(L"Expression.Tovrel", &clsid), CO_E_CLASSSTRING);
}

std::vector<char> FileBytes(const std::wstring& path) {
  std::vector<char> bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
  bytes.resize(read);
  CloseHandle(file);
  return bytes;
}

std::vector<char> ManifestResource(const std::wstring& dll) {
  std::vector<char> bytes;
  HMODULE module = LoadLibraryExW(dll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return bytes;
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* manifest */);
  HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
  const char* data = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (data != nullptr) bytes.assign(data, data + SizeofResource(module, resource));
  FreeLibrary(module);
  return bytes;
}

void CheckCreatedThroughManifestFile() {
  const std::wstring manifest = ProgramFolder() + L"Mirvane.manifest";
  const std::vector<char> fileBytes = FileBytes(manifest);
  CHECK(!fileBytes.empty());
  CHECK(fileBytes == ManifestResource(ProgramFolder() + L"Mirvane.dll"));

  ACTCTXW description = {};
  description.cbSize = sizeof description;
  description.lpSource = manifest.c_str();
  HANDLE context = CreateActCtxW(&description);
  if (!CHECK(context != INVALID_HANDLE_VALUE)) return;
  ULONG_PTR cookie = 0;
  if (CHECK(ActivateActCtx(context, &cookie))) {
    CheckClassInActivationContext();
    CHECK(DeactivateActCtx(0, cookie));
  }
  ReleaseActCtx(context);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode != "with-manifest" && mode != "without-manifest") {
    printf("usage: activation_client with-manifest|without-manifest\n");
    return 2;
  }
  CHECK(!ClassIsRegistered());
  const HRESULT initialized = CoInitialize(nullptr);
  CHECK_RESULT(initialized, S_OK);
  if (SUCCEEDED(initialized)) {
    if (mode == "with-manifest") {
      CheckClassInActivationContext();
    } else {
      CheckClassUnknown();
      CheckCreatedThroughManifestFile();
    }
    CoUninitialize();
  }
  return CheckSummary(mode == "with-manifest" ? "activation_client with-manifest"
                                              : "activation_client without-manifest");
}
