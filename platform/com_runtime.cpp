#include "com_runtime.h"

#include <cstdio>
#include <cstdlib>

#include "com_runtime_failure.h"

namespace mirvane {

std::atomic<bool> stringFromClsidFails{false};

}  // namespace mirvane

namespace {

constexpr std::size_t kClsidTextSize = 39;  // 38 characters and the terminator

}  // namespace

HRESULT WINAPI StringFromCLSID(REFCLSID clsid, LPOLESTR* text) noexcept {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  if (mirvane::stringFromClsidFails.exchange(false)) return E_OUTOFMEMORY;
  char narrow[kClsidTextSize];
  std::snprintf(narrow, sizeof narrow, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(clsid.Data1), clsid.Data2, clsid.Data3, clsid.Data4[0],
                clsid.Data4[1], clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5],
                clsid.Data4[6], clsid.Data4[7]);
  LPOLESTR wide = static_cast<LPOLESTR>(std::malloc(kClsidTextSize * sizeof(WCHAR)));
  if (wide == nullptr) return E_OUTOFMEMORY;
  for (std::size_t i = 0; i < kClsidTextSize; ++i) wide[i] = static_cast<unsigned char>(narrow[i]);
  *text = wide;
  return S_OK;
}

void WINAPI CoTaskMemFree(LPVOID memory) noexcept { std::free(memory); }
