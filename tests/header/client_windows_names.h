/* SPDX-License-Identifier: MIT */
/*
 * A client's own meaning for names that Windows gives to its types, results
 * and calling conventions, each unlike Windows' own, as a client may have
 * them from its own code or from another library. mirvane.h may neither
 * define these names nor use them: defined before it, they break any use;
 * defined after it, they clash with any definition of its own.
 */
#ifndef CLIENT_WINDOWS_NAMES_H
#define CLIENT_WINDOWS_NAMES_H

typedef struct ClientResult {
  int code;
} HRESULT;
typedef struct ClientGuid {
  char text[39];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
typedef const char* REFIID;
typedef const char* REFCLSID;
typedef unsigned char BOOL;
typedef unsigned char BYTE;
typedef double DWORD;
typedef double LONG;
typedef double ULONG;
typedef char WCHAR;
typedef const char* LPCWSTR;
typedef struct ClientObject {
  int references;
} IUnknown;
typedef struct ClientFactory {
  int made;
} IClassFactory;
extern const GUID IID_IUnknown;
extern const GUID IID_IClassFactory;

#define TRUE 'y'
#define FALSE 'n'
#define S_OK "fine"
#define S_FALSE "not quite"
#define E_NOINTERFACE "no such interface"
#define E_POINTER "no pointer"
#define E_OUTOFMEMORY "no memory"
#define E_INVALIDARG "wrong argument"
#define E_FAIL "failed"
#define CLASS_E_NOAGGREGATION "alone"
#define CLASS_E_CLASSNOTAVAILABLE "no such class"
#define SELFREG_E_CLASS "not registered"
#define SUCCEEDED(result) ((result).code == 0)
#define FAILED(result) ((result).code != 0)
#define STDMETHODCALLTYPE client_method_convention
#define STDAPICALLTYPE client_api_convention
#define WINAPI client_api_convention

#endif
