// SPDX-License-Identifier: MIT
#include "registrars.h"

namespace mirvane {
namespace {

// No allocation: tests run these with memory running out.
const WCHAR kUser[] = {'u', 's', 'e', 'r', 0};

HRESULT InstallForTheUser() { return DllInstall(TRUE, kUser); }
HRESULT UninstallForTheUser() { return DllInstall(FALSE, kUser); }

}  // namespace

const Registrar kAllUsers{"AllUsers", "", DllRegisterServer, DllUnregisterServer};
const Registrar kCurrentUser{"CurrentUser", "HKEY_CURRENT_USER\\Software\\Classes",
                             InstallForTheUser, UninstallForTheUser};

std::vector<WCHAR> Wide(const std::u16string& text) {
  std::vector<WCHAR> wide(text.begin(), text.end());
  wide.push_back(0);
  return wide;
}

}  // namespace mirvane
