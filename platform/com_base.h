/* SPDX-License-Identifier: MIT */
/*
 * The few COM and Win32 names that the library is written in, for systems
 * without Windows. Those of the interface are the public header's own types
 * and results under their Windows names; the rest keep the Windows widths
 * (LONG 32-bit signed, DWORD 32-bit unsigned). On Windows they are the
 * platform's own.
 */
#ifndef MIRVANE_PLATFORM_COM_BASE_H
#define MIRVANE_PLATFORM_COM_BASE_H

#ifdef _WIN32

#include <windows.h>
#include <objbase.h>

#else

#include <stdint.h>

#include "mirvane.h"

typedef MirvaneHRESULT HRESULT;
typedef int32_t LONG;
typedef MirvaneULONG ULONG;
typedef uint32_t DWORD;
typedef MirvaneBOOL BOOL;
typedef void* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef MirvaneWCHAR WCHAR;
typedef WCHAR* LPOLESTR;
typedef uint8_t BYTE;
typedef void* LPVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef DWORD* LPDWORD;

#define TRUE MIRVANE_TRUE
#define FALSE MIRVANE_FALSE

#define STDMETHODCALLTYPE MIRVANE_STDMETHODCALLTYPE
#define STDAPICALLTYPE MIRVANE_STDAPICALLTYPE
#define WINAPI MIRVANE_WINAPI

#define S_OK MIRVANE_S_OK
#define S_FALSE MIRVANE_S_FALSE
#define E_NOINTERFACE MIRVANE_E_NOINTERFACE
#define E_POINTER MIRVANE_E_POINTER
#define E_OUTOFMEMORY MIRVANE_E_OUTOFMEMORY
#define E_INVALIDARG MIRVANE_E_INVALIDARG
#define CLASS_E_NOAGGREGATION MIRVANE_CLASS_E_NOAGGREGATION
#define CLASS_E_CLASSNOTAVAILABLE MIRVANE_CLASS_E_CLASSNOTAVAILABLE
#define SELFREG_E_CLASS MIRVANE_SELFREG_E_CLASS
#define SUCCEEDED(hr) MIRVANE_SUCCEEDED(hr)
#define FAILED(hr) MIRVANE_FAILED(hr)

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

typedef MirvaneGUID GUID;
typedef MirvaneIID IID;
typedef MirvaneCLSID CLSID;
typedef MirvaneREFIID REFIID;
typedef MirvaneREFCLSID REFCLSID;

typedef MirvaneIUnknown IUnknown;
typedef MirvaneIClassFactory IClassFactory;
#define IID_IUnknown MIRVANE_IID_IUnknown
#define IID_IClassFactory MIRVANE_IID_IClassFactory

#ifdef __cplusplus
inline bool IsEqualGUID(const GUID& a, const GUID& b) {
  const unsigned char* left = reinterpret_cast<const unsigned char*>(&a);
  const unsigned char* right = reinterpret_cast<const unsigned char*>(&b);
  for (unsigned i = 0; i < sizeof(GUID); ++i) {
    if (left[i] != right[i]) return false;
  }
  return true;
}
#endif

/* Atomic, fully ordered; each returns the value that it produced. */
static inline LONG InterlockedIncrement(LONG volatile* addend) {
  return __atomic_add_fetch(addend, 1, __ATOMIC_SEQ_CST);
}
static inline LONG InterlockedDecrement(LONG volatile* addend) {
  return __atomic_sub_fetch(addend, 1, __ATOMIC_SEQ_CST);
}

#endif

#endif
