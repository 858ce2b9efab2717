// SPDX-License-Identifier: MIT
// The library's entry function, and the module handle that it keeps for
// registration, which finds the library's own file through it.
#ifndef MIRVANE_SERVER_DLL_MAIN_H
#define MIRVANE_SERVER_DLL_MAIN_H

#include "windows_api.h"

namespace mirvane {

// Stored once, by DllMain at process attach, before any entry point can run.
extern HINSTANCE moduleHandle;

}  // namespace mirvane

// Called by the loader: on Windows through the run time's DLL start-up, on
// other systems by the stand-in in module/.
extern "C" BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID lpvReserved);

#endif
