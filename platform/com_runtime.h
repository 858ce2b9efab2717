// SPDX-License-Identifier: MIT
// The two calls of the COM run time that registration makes, for systems
// without Windows.
#ifndef MIRVANE_PLATFORM_COM_RUNTIME_H
#define MIRVANE_PLATFORM_COM_RUNTIME_H

#include "com_base.h"

// The registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case
// hexadecimal, in memory that the caller frees with CoTaskMemFree.
HRESULT WINAPI StringFromCLSID(REFCLSID clsid, LPOLESTR* text) noexcept;
void WINAPI CoTaskMemFree(LPVOID memory) noexcept;

#endif
