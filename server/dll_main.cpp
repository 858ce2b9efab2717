// The library's entry function. Registration finds the library's own file
// through the handle kept here; the other notifications need nothing.
#include "module_state.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID) {
  if (fdwReason == DLL_PROCESS_ATTACH) mirvane::moduleHandle = hinstDLL;
  return TRUE;
}
