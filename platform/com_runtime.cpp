// SPDX-License-Identifier: MIT
#include "com_runtime.h"

#include <cstdio>
#include <new>

namespace mirvane {
namespace {

constexpr std::size_t kClsidTextSize = 39;  // 38 characters and the terminator

void WriteClsidText(REFCLSID clsid, WCHAR* text) {
  char narrow[kClsidTextSize];
  std::snprintf(narrow, sizeof narrow, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(clsid.Data1), clsid.Data2, clsid.Data3, clsid.Data4[0],
                clsid.Data4[1], clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5],
                clsid.Data4[6], clsid.Data4[7]);
  for (std::size_t i = 0; i < kClsidTextSize; ++i) text[i] = static_cast<unsigned char>(narrow[i]);
}

}  // namespace
}  // namespace mirvane

// The task allocator's memory comes from the global allocation functions, so
// that it runs out when they do.
HRESULT WINAPI StringFromCLSID(REFCLSID clsid, LPOLESTR* text) noexcept {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  void* memory = ::operator new(mirvane::kClsidTextSize * sizeof(WCHAR), std::nothrow);
  if (memory == nullptr) return E_OUTOFMEMORY;
  *text = static_cast<LPOLESTR>(memory);
  mirvane::WriteClsidText(clsid, *text);
  return S_OK;
}

void WINAPI CoTaskMemFree(LPVOID memory) noexcept { ::operator delete(memory); }
