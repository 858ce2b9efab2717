// SPDX-License-Identifier: MIT
#include "type_library.h"

#include <memory>

#include "dll_main.h"
#include "mirvane_automation.h"
#include "module_path.h"

namespace mirvane {

using Microsoft::WRL::ComPtr;

namespace {

// The library gives a dual interface's dispatch half for its IID; its members
// would be called back through IDispatch::Invoke. The interface half below it
// is called through the interface table.
HRESULT InterfaceHalf(ITypeLib* library, REFIID iid, ComPtr<ITypeInfo>& info) {
  ComPtr<ITypeInfo> described;
  HRESULT result = library->GetTypeInfoOfGuid(iid, &described);
  if (FAILED(result)) return result;
  HREFTYPE interfaceHalf;
  result = described->GetRefTypeOfImplType(-1, &interfaceHalf);
  if (FAILED(result)) return result;
  return described->GetRefTypeInfo(interfaceHalf, &info);
}

}  // namespace

HRESULT LoadTypeInfos(TypeInfos& infos) noexcept {
  const std::unique_ptr<WCHAR[]> path = ReadModulePath(moduleHandle);
  if (!path) return E_OUTOFMEMORY;
  ComPtr<ITypeLib> library;
  HRESULT result = LoadTypeLibEx(path.get(), REGKIND_NONE, &library);
  if (SUCCEEDED(result))
    result = InterfaceHalf(library.Get(), IID_IMirvaneEvaluator, infos.evaluator);
  if (SUCCEEDED(result))
    result = InterfaceHalf(library.Get(), IID_IMirvaneFindings, infos.findings);
  if (SUCCEEDED(result)) result = InterfaceHalf(library.Get(), IID_IMirvaneFinding, infos.finding);
  return result;
}

}  // namespace mirvane
