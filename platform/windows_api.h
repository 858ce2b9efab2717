// SPDX-License-Identifier: MIT
// The Windows interfaces that the component server is written against: the
// platform's own headers on Windows, our stand-ins elsewhere.
#ifndef MIRVANE_PLATFORM_WINDOWS_API_H
#define MIRVANE_PLATFORM_WINDOWS_API_H

#ifdef _WIN32
#include <windows.h>
#include <objbase.h>
#include <olectl.h>
#else
#include "com_base.h"
#include "com_runtime.h"
#include "module_file_name.h"
#include "registry.h"
#include "win32_error.h"
#endif

#endif
