// SPDX-License-Identifier: MIT
// The Windows error codes that the stand-ins return, with the values Windows
// gives them, so that code written against the registry reads the same here.
// They are LONG, as the registry calls return them.
#ifndef MIRVANE_PLATFORM_WIN32_ERROR_H
#define MIRVANE_PLATFORM_WIN32_ERROR_H

#include "com_base.h"

#define ERROR_SUCCESS ((LONG)0)
#define ERROR_FILE_NOT_FOUND ((LONG)2)
#define ERROR_ACCESS_DENIED ((LONG)5)
#define ERROR_INVALID_HANDLE ((LONG)6)
#define ERROR_OUTOFMEMORY ((LONG)14)
#define ERROR_INVALID_PARAMETER ((LONG)87)
#define ERROR_MORE_DATA ((LONG)234)
#define ERROR_NO_MORE_ITEMS ((LONG)259)
#define ERROR_KEY_DELETED ((LONG)1018)

#endif
