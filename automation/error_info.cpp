// SPDX-License-Identifier: MIT
#include "error_info.h"

#include <oleauto.h>
#include <wrl/client.h>

namespace mirvane {

using Microsoft::WRL::ComPtr;

// Builds an error object through ICreateErrorInfo and makes it the thread's current one through
// its IErrorInfo side. The two shorthands below both go through Fail, which returns the given
// HRESULT unchanged even if no error object could be made.
HRESULT Fail(HRESULT result, REFIID iid, const WCHAR* description) noexcept {
  ComPtr<ICreateErrorInfo> created;
  if (FAILED(CreateErrorInfo(&created))) return result;
  created->SetGUID(iid);
  created->SetSource(const_cast<LPOLESTR>(L"Mirvane.Evaluator"));
  created->SetDescription(const_cast<LPOLESTR>(description));
  ComPtr<IErrorInfo> error;
  if (SUCCEEDED(created.As(&error))) SetErrorInfo(0, error.Get());
  return result;
}

HRESULT OutOfMemory(REFIID iid) noexcept {
  return Fail(E_OUTOFMEMORY, iid, L"Mirvane ran out of memory");
}

HRESULT NullPointer(REFIID iid) noexcept {
  return Fail(E_POINTER, iid, L"a pointer for the result is null");
}

}  // namespace mirvane
