/* SPDX-License-Identifier: MIT */
/*
 * Mirvane.Evaluator from C, created by COM from the registry: through
 * IDispatch's GetIDsOfNames and Invoke, as late-bound clients call it, and
 * through the interface table, as early-bound clients do, each value bit for
 * bit TovrelExpr's; the errors that bad calls get; the registered type
 * library; and the object used from the multithreaded apartment, in which COM
 * hands out a proxy made by the type library's marshaller.
 *
 *   dispatch_client     (MirvaneAutomation.dll registered, Mirvane.dll beside it)
 */
#include <initguid.h>

#include <windows.h>
#include <cguid.h>
#include <objbase.h>
#include <oleauto.h>

#include "check.h"
#include "mirvane.h"
#include "mirvane_automation.h"
#include "worked_examples.h"

/* Texts whose values say most about the bits: a NaN, both zeros. */
static const char* const exactTexts[] = {"0/0", "-0", "0*-1", "1/0", "0.1+0.2", "1e-2"};
#define EXACT_TEXT_COUNT (sizeof exactTexts / sizeof exactTexts[0])

static BSTR WideOf(const char* text) {
  WCHAR wide[256];
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 256);
  return SysAllocString(wide);
}

static DISPID IdOf(IDispatch* object, const WCHAR* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[1];
  names[0] = (LPOLESTR)name;
  CHECK_RESULT(object->lpVtbl->GetIDsOfNames(object, &IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id),
               S_OK);
  return id;
}

/* Invoke with the arguments in the order written (DISPPARAMS holds them
   last first), one of them at most here. */
static HRESULT Call(IDispatch* object, DISPID id, WORD flags, VARIANT* argument, unsigned arguments,
                    VARIANT* result, EXCEPINFO* exception) {
  DISPPARAMS parameters = {NULL, NULL, 0, 0};
  UINT argumentError = 0;
  parameters.rgvarg = argument;
  parameters.cArgs = arguments;
  VariantInit(result);
  memset(exception, 0, sizeof *exception);
  return object->lpVtbl->Invoke(object, id, &IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                result, exception, &argumentError);
}

static void ClearException(EXCEPINFO* exception) {
  SysFreeString(exception->bstrSource);
  SysFreeString(exception->bstrDescription);
  SysFreeString(exception->bstrHelpFile);
}

static double EvaluateByInvoke(IDispatch* object, DISPID evaluate, const char* text) {
  VARIANT argument, result;
  EXCEPINFO exception;
  double value = -1.0;
  VariantInit(&argument);
  V_VT(&argument) = VT_BSTR;
  V_BSTR(&argument) = WideOf(text);
  if (CHECK(
          SUCCEEDED(Call(object, evaluate, DISPATCH_METHOD, &argument, 1, &result, &exception))) &&
      CHECK(V_VT(&result) == VT_R8)) {
    value = V_R8(&result);
  }
  VariantClear(&argument);
  VariantClear(&result);
  return value;
}

static void CheckLateBound(IMirvaneEvaluator* evaluator) {
  IDispatch* object = (IDispatch*)evaluator;
  const DISPID evaluate = IdOf(object, L"Evaluate");
  DISPID unknown = 0;
  LPOLESTR names[1];
  DISPPARAMS none = {NULL, NULL, 0, 0};
  VARIANT result;
  EXCEPINFO exception;
  size_t i;
  for (i = 0; i < WORKED_EXAMPLE_COUNT; ++i) {
    CHECK_VALUE(EvaluateByInvoke(object, evaluate, workedExamples[i].text),
                workedExamples[i].value);
  }
  for (i = 0; i < EXACT_TEXT_COUNT; ++i) {
    CHECK_VALUE(EvaluateByInvoke(object, evaluate, exactTexts[i]), TovrelExpr(exactTexts[i]));
  }
  names[0] = (LPOLESTR)L"evaluate";
  CHECK_RESULT(object->lpVtbl->GetIDsOfNames(object, &IID_NULL, names, 1, 0, &unknown), S_OK);
  CHECK(unknown == evaluate);
  names[0] = (LPOLESTR)L"Evaluated";
  CHECK_RESULT(object->lpVtbl->GetIDsOfNames(object, &IID_NULL, names, 1, 0, &unknown),
               DISP_E_UNKNOWNNAME);
  CHECK_RESULT(Call(object, evaluate, DISPATCH_METHOD, NULL, 0, &result, &exception),
               DISP_E_BADPARAMCOUNT);
  CHECK_RESULT(Call(object, 99, DISPATCH_METHOD, NULL, 0, &result, &exception),
               DISP_E_MEMBERNOTFOUND);
  CHECK_RESULT(object->lpVtbl->Invoke(object, evaluate, &IID_IUnknown, 0, DISPATCH_METHOD, &none,
                                      &result, &exception, NULL),
               DISP_E_UNKNOWNINTERFACE);
}

/* An index out of range: DISP_E_EXCEPTION from Invoke, with DISP_E_BADINDEX
   and the description in EXCEPINFO; the same HRESULT from the table. */
static void CheckBadIndex(IMirvaneFindings* findings) {
  IDispatch* object = (IDispatch*)findings;
  IMirvaneFinding* finding = (IMirvaneFinding*)&finding;
  VARIANT index, result;
  EXCEPINFO exception;
  VariantInit(&index);
  V_VT(&index) = VT_I4;
  V_I4(&index) = 2;
  CHECK_RESULT(Call(object, DISPID_VALUE, DISPATCH_PROPERTYGET, &index, 1, &result, &exception),
               DISP_E_EXCEPTION);
  CHECK_RESULT(exception.scode, DISP_E_BADINDEX);
  CHECK(exception.bstrDescription != NULL &&
        wcscmp(exception.bstrDescription,
               L"there is no finding 2: the findings are numbered 0 to 1") == 0);
  ClearException(&exception);
  CHECK_RESULT(findings->lpVtbl->get_Item(findings, 2, &finding), DISP_E_BADINDEX);
  CHECK(finding == NULL);
}

/* direct: the object itself, not a proxy, whose marshaller refuses a null out
   pointer before the object sees it. */
static void CheckEarlyBound(IMirvaneEvaluator* evaluator, int direct) {
  IMirvaneFindings* findings = NULL;
  IMirvaneFinding* finding = NULL;
  BSTR text = WideOf("2^3 + x"), infix = NULL;
  LONG count = 0, offset = -1;
  double value = 0.0;
  size_t i;
  for (i = 0; i < WORKED_EXAMPLE_COUNT; ++i) {
    BSTR expression = WideOf(workedExamples[i].text);
    CHECK_RESULT(evaluator->lpVtbl->put_Expression(evaluator, expression), S_OK);
    CHECK_RESULT(evaluator->lpVtbl->get_Value(evaluator, &value), S_OK);
    CHECK_VALUE(value, workedExamples[i].value);
    CHECK_RESULT(evaluator->lpVtbl->get_InfixText(evaluator, &infix), S_OK);
    CHECK(infix != NULL && SysStringLen(infix) == strlen(workedExamples[i].infix));
    SysFreeString(infix);
    SysFreeString(expression);
  }
  CHECK_RESULT(evaluator->lpVtbl->Evaluate(evaluator, NULL, &value), S_OK);
  CHECK_VALUE(value, 0.0);
  if (direct) CHECK_RESULT(evaluator->lpVtbl->Evaluate(evaluator, text, NULL), E_POINTER);
  CHECK_RESULT(evaluator->lpVtbl->Check(evaluator, text, &findings), S_OK);
  if (CHECK(findings != NULL)) {
    CHECK_RESULT(findings->lpVtbl->get_Count(findings, &count), S_OK);
    CHECK(count == 2);
    CHECK_RESULT(findings->lpVtbl->get_Item(findings, 1, &finding), S_OK);
    if (CHECK(finding != NULL)) {
      CHECK_RESULT(finding->lpVtbl->get_Offset(finding, &offset), S_OK);
      CHECK(offset == 6);
      finding->lpVtbl->Release(finding);
    }
    CheckBadIndex(findings);
    CHECK(findings->lpVtbl->Release(findings) == 0);
  }
  SysFreeString(text);
}

/* The library that registration names is the one in the DLL. */
static void CheckRegisteredTypeLibrary(void) {
  ITypeLib* library = NULL;
  ITypeInfo* info = NULL;
  TLIBATTR* attributes = NULL;
  BSTR path = NULL;
  CHECK_RESULT(LoadRegTypeLib(&LIBID_MirvaneAutomation, 1, 0, 0, &library), S_OK);
  if (!CHECK(library != NULL)) return;
  CHECK_RESULT(library->lpVtbl->GetLibAttr(library, &attributes), S_OK);
  if (attributes != NULL) {
    CHECK(attributes->wMajorVerNum == 1 && attributes->wMinorVerNum == 0);
    CHECK(attributes->syskind == (sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32));
    library->lpVtbl->ReleaseTLibAttr(library, attributes);
  }
  CHECK_RESULT(library->lpVtbl->GetTypeInfoOfGuid(library, &CLSID_MirvaneEvaluator, &info), S_OK);
  if (info != NULL) info->lpVtbl->Release(info);
  library->lpVtbl->Release(library);
  CHECK_RESULT(QueryPathOfRegTypeLib(&LIBID_MirvaneAutomation, 1, 0, 0, &path), S_OK);
  CHECK(path != NULL && wcsstr(path, L"MirvaneAutomation.dll") != NULL);
  SysFreeString(path);
}

/* The object lives in an apartment that COM makes for it; the calls go
   through proxies of all three interfaces. */
static DWORD WINAPI InMultithreadedApartment(void* unused) {
  IMirvaneEvaluator* evaluator = NULL;
  (void)unused;
  CHECK_RESULT(CoInitializeEx(NULL, COINIT_MULTITHREADED), S_OK);
  CHECK_RESULT(CoCreateInstance(&CLSID_MirvaneEvaluator, NULL, CLSCTX_INPROC_SERVER,
                                &IID_IMirvaneEvaluator, (void**)&evaluator),
               S_OK);
  if (CHECK(evaluator != NULL)) {
    CheckLateBound(evaluator);
    CheckEarlyBound(evaluator, 0);
    evaluator->lpVtbl->Release(evaluator);
  }
  CoUninitialize();
  return 0;
}

static void CheckFromMultithreadedApartment(void) {
  HANDLE thread = CreateThread(NULL, 0, InMultithreadedApartment, NULL, 0, NULL);
  if (CHECK(thread != NULL)) {
    CHECK(WaitForSingleObject(thread, 120000) == WAIT_OBJECT_0);
    CloseHandle(thread);
  }
}

int main(void) {
  IMirvaneEvaluator* evaluator = NULL;
  CHECK_RESULT(CoInitialize(NULL), S_OK);
  CHECK_RESULT(CoCreateInstance(&CLSID_MirvaneEvaluator, NULL, CLSCTX_INPROC_SERVER,
                                &IID_IMirvaneEvaluator, (void**)&evaluator),
               S_OK);
  if (CHECK(evaluator != NULL)) {
    CheckLateBound(evaluator);
    CheckEarlyBound(evaluator, 1);
    CHECK(evaluator->lpVtbl->Release(evaluator) == 0);
  }
  CheckRegisteredTypeLibrary();
  CoUninitialize();
  CheckFromMultithreadedApartment();
  return CheckSummary("dispatch_client");
}
