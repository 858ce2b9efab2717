// SPDX-License-Identifier: MIT
// The loader's answer to "which file is this module", for systems without
// Windows. A module handle here is the address at which the loader mapped the
// module's file, as on Windows; a null handle stands for the program itself.
#ifndef MIRVANE_PLATFORM_MODULE_FILE_NAME_H
#define MIRVANE_PLATFORM_MODULE_FILE_NAME_H

#include "com_base.h"

// The module's real path (links resolved) in UTF-16, terminated. As on Windows:
// the length without the terminator; a path that does not fit is cut to
// size - 1 characters and size is returned; 0 when the handle names no module
// or the path cannot be told.
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) noexcept;

#endif
