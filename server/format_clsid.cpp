// FormatClsid: the CLSID as registry text.
#include "registration.h"

namespace mirvane {

namespace {

// The registry form is ASCII: each wide character narrows to one byte.
bool NarrowAscii(const WCHAR* wide, char* buffer, std::size_t limit) {
  for (std::size_t i = 0; i < limit; ++i) {
    if (wide[i] >= 0x80) return false;
    buffer[i] = static_cast<char>(wide[i]);
    if (wide[i] == 0) return true;
  }
  return false;
}

}  // namespace

bool FormatClsid(REFCLSID clsid, char* buffer, std::size_t limit) noexcept {
  if (limit == 0) return false;
  LPOLESTR wide = nullptr;
  bool formatted = false;
  if (SUCCEEDED(StringFromCLSID(clsid, &wide))) {
    formatted = NarrowAscii(wide, buffer, limit);
    CoTaskMemFree(wide);
  }
  if (!formatted) buffer[0] = '\0';
  return formatted;
}

}  // namespace mirvane
