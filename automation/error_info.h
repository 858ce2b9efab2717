// SPDX-License-Identifier: MIT
// How a member of the automation objects fails: with a standard HRESULT and
// an error object whose description IDispatch::Invoke puts into EXCEPINFO,
// and which scripts show as the run-time error's text.
#ifndef MIRVANE_AUTOMATION_ERROR_INFO_H
#define MIRVANE_AUTOMATION_ERROR_INFO_H

#include "windows_api.h"

namespace mirvane {

// Sets the thread's error object for the interface iid and returns result.
// When memory for the error object runs out too, result goes without it.
HRESULT Fail(HRESULT result, REFIID iid, const WCHAR* description) noexcept;

// E_OUTOFMEMORY, with its description.
HRESULT OutOfMemory(REFIID iid) noexcept;

// E_POINTER, for an out pointer that is null.
HRESULT NullPointer(REFIID iid) noexcept;

}  // namespace mirvane

#endif
