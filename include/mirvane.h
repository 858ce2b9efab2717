/*
 * Mirvane: an in-process evaluator of arithmetic expressions.
 *
 * C and C++ clients include this header. A caller that only wants a number calls
 * TovrelExpr; a COM client creates the class CLSID_ExpressionTovrel (ProgIDs
 * "Expression.Tovrel" and "Expression.Tovrel.1") and drives IExpressionEvaluator.
 * mirvane.idl declares the same interface and class for COM tools.
 */
#ifndef MIRVANE_H
#define MIRVANE_H

#ifdef _WIN32
#include <objbase.h>
#define MIRVANE_EXPORT
#else
#include "com_base.h"
#if defined(__GNUC__)
#define MIRVANE_EXPORT __attribute__((visibility("default")))
#else
#define MIRVANE_EXPORT
#endif
#endif

#ifndef MIRVANE_UNUSED_CONSTANT
#if defined(__GNUC__)
#define MIRVANE_UNUSED_CONSTANT __attribute__((unused))
#else
#define MIRVANE_UNUSED_CONSTANT
#endif
#endif

/* In C++ the identifiers are constant expressions too. */
#ifdef __cplusplus
#define MIRVANE_GUID_CONSTANT static constexpr
#else
#define MIRVANE_GUID_CONSTANT static const
#endif

/* {4F55AEEF-58BF-492F-A906-72DB973A09E7} */
MIRVANE_GUID_CONSTANT IID IID_IExpressionEvaluator MIRVANE_UNUSED_CONSTANT = {
    0x4F55AEEF, 0x58BF, 0x492F, {0xA9, 0x06, 0x72, 0xDB, 0x97, 0x3A, 0x09, 0xE7}};

/* {11CBF7B7-67EE-49C3-9D16-14A96F32CD47} */
MIRVANE_GUID_CONSTANT CLSID CLSID_ExpressionTovrel MIRVANE_UNUSED_CONSTANT = {
    0x11CBF7B7, 0x67EE, 0x49C3, {0x9D, 0x16, 0x14, 0xA9, 0x6F, 0x32, 0xCD, 0x47}};

#ifdef __cplusplus

/*
 * The eleven slots, in this order, are the binary interface: no slot may be
 * added, moved or removed, and implementations have no virtual destructor.
 */
struct IExpressionEvaluator : public IUnknown {
  virtual void STDMETHODCALLTYPE Reset() = 0;
  virtual void STDMETHODCALLTYPE SetExpression(const char* text) = 0;
  virtual void STDMETHODCALLTYPE RemoveWhitespace() = 0;
  virtual void STDMETHODCALLTYPE Tokenize() = 0;
  virtual void STDMETHODCALLTYPE ConvertToPostfix() = 0;
  virtual const char* STDMETHODCALLTYPE GetInfixText() = 0;
  virtual const char* STDMETHODCALLTYPE GetPostfixText() = 0;
  virtual double STDMETHODCALLTYPE Evaluate() = 0;
};

#else

typedef struct IExpressionEvaluator IExpressionEvaluator;
typedef struct IExpressionEvaluatorVtbl {
  HRESULT(STDMETHODCALLTYPE* QueryInterface)(IExpressionEvaluator* This, REFIID riid, void** ppv);
  ULONG(STDMETHODCALLTYPE* AddRef)(IExpressionEvaluator* This);
  ULONG(STDMETHODCALLTYPE* Release)(IExpressionEvaluator* This);
  void(STDMETHODCALLTYPE* Reset)(IExpressionEvaluator* This);
  void(STDMETHODCALLTYPE* SetExpression)(IExpressionEvaluator* This, const char* text);
  void(STDMETHODCALLTYPE* RemoveWhitespace)(IExpressionEvaluator* This);
  void(STDMETHODCALLTYPE* Tokenize)(IExpressionEvaluator* This);
  void(STDMETHODCALLTYPE* ConvertToPostfix)(IExpressionEvaluator* This);
  const char*(STDMETHODCALLTYPE* GetInfixText)(IExpressionEvaluator* This);
  const char*(STDMETHODCALLTYPE* GetPostfixText)(IExpressionEvaluator* This);
  double(STDMETHODCALLTYPE* Evaluate)(IExpressionEvaluator* This);
} IExpressionEvaluatorVtbl;
struct IExpressionEvaluator {
  const IExpressionEvaluatorVtbl* lpVtbl;
};

#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The value of one expression; 0 for a null text. NaN is the value of an
 * expression that arithmetic leaves undefined, such as 0/0, and is also given
 * when memory ran out.
 */
MIRVANE_EXPORT double WINAPI TovrelExpr(const char* text);

/*
 * The COM entry points. DllGetClassObject gives a new class factory for
 * CLSID_ExpressionTovrel. DllCanUnloadNow counts live objects and LockServer
 * locks, not class factories: it answers S_OK while a client still holds a
 * factory without a lock, and COM may then unload the library under it when
 * CoFreeUnusedLibraries runs. A client that keeps a class object for later
 * CreateInstance calls therefore calls LockServer(TRUE) first, and
 * LockServer(FALSE) before its last Release; CoCreateInstance alone needs no
 * lock. DllRegisterServer and DllUnregisterServer write and remove the entries
 * under HKEY_CLASSES_ROOT; DllInstall with the command line "user" does the same
 * under HKEY_CURRENT_USER\Software\Classes.
 */
#ifndef _WIN32
/* On Windows these come from the platform's own headers. */
MIRVANE_EXPORT HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
MIRVANE_EXPORT HRESULT STDAPICALLTYPE DllCanUnloadNow(void);
MIRVANE_EXPORT HRESULT STDAPICALLTYPE DllRegisterServer(void);
MIRVANE_EXPORT HRESULT STDAPICALLTYPE DllUnregisterServer(void);
MIRVANE_EXPORT HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR cmdLine);
#endif

#ifdef __cplusplus
}
#endif

#endif
