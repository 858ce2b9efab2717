// SPDX-License-Identifier: MIT
// A registry of our own in memory, with the Windows calls that the component
// server makes on it, for systems without Windows. Keys and value names compare
// without regard to ASCII case, subkeys enumerate in name order, a key can be
// deleted only when it has no subkeys, and every call reports a Windows error
// code. Values are kept as the bytes that were set, with their type, except
// that a REG_SZ text set through RegSetValueExA is kept in UTF-16, as Windows
// keeps it; the narrow calls read UTF-8 here, the code page of file names.
#ifndef MIRVANE_PLATFORM_REGISTRY_H
#define MIRVANE_PLATFORM_REGISTRY_H

#include <cstdint>

#include "com_base.h"
#include "win32_error.h"

typedef struct RegistryKeyHandle* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME;
typedef FILETIME* PFILETIME;
typedef struct SECURITY_ATTRIBUTES SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// The two predefined roots, each a tree of its own: HKEY_CLASSES_ROOT does not
// show HKEY_CURRENT_USER\Software\Classes here. Like the other handles they
// are numbers, not addresses.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))

#define REG_SZ 1u
#define REG_OPTION_NON_VOLATILE 0u
#define KEY_ALL_ACCESS 0xF003Fu
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                            REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result,
                            LPDWORD disposition) noexcept;
LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                           DWORD size) noexcept;
LONG WINAPI RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type,
                           const BYTE* data, DWORD size) noexcept;
LONG WINAPI RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type,
                             BYTE* data, LPDWORD size) noexcept;
LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName) noexcept;
LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired,
                          PHKEY result) noexcept;
LONG WINAPI RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved,
                          LPSTR keyClass, LPDWORD classLength, PFILETIME lastWriteTime) noexcept;
LONG WINAPI RegDeleteKeyA(HKEY key, LPCSTR subKey) noexcept;
LONG WINAPI RegCloseKey(HKEY key) noexcept;

#endif
