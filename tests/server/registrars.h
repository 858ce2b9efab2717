// SPDX-License-Identifier: MIT
// The two ways to register the component, each with its way back: regsvr32's
// DllRegisterServer and DllUnregisterServer under HKEY_CLASSES_ROOT, and
// DllInstall with "user" under HKEY_CURRENT_USER\Software\Classes.
#ifndef MIRVANE_TESTS_SERVER_REGISTRARS_H
#define MIRVANE_TESTS_SERVER_REGISTRARS_H

#include <ostream>
#include <string>
#include <vector>

#include "mirvane.h"
#include "windows_api.h"

namespace mirvane {

struct Registrar {
  const char* name;
  const char* root;  // as the registry hooks name it
  HRESULT (*Register)();
  HRESULT (*Unregister)();
};

extern const Registrar kAllUsers;
extern const Registrar kCurrentUser;

// The text, terminated, in the wide characters that DllInstall takes.
std::vector<WCHAR> Wide(const std::u16string& text);

inline std::ostream& operator<<(std::ostream& out, const Registrar& registrar) {
  return out << registrar.name;
}

}  // namespace mirvane

#endif
