// SPDX-License-Identifier: MIT
// The other notifications need nothing: threads are left announced and ignored.
#include "dll_main.h"

namespace mirvane {

HINSTANCE moduleHandle = nullptr;

}  // namespace mirvane

extern "C" BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID) {
  if (fdwReason == DLL_PROCESS_ATTACH) mirvane::moduleHandle = hinstDLL;
  return TRUE;
}
