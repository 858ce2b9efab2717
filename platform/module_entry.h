// The entry function that every module defines and that the loader calls, on
// Windows through the run time's DLL start-up, here from dll_entry.cpp.
#ifndef MIRVANE_PLATFORM_MODULE_ENTRY_H
#define MIRVANE_PLATFORM_MODULE_ENTRY_H

#include "com_base.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID lpvReserved);

#endif
