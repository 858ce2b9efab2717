/* SPDX-License-Identifier: MIT */
/*
 * Checks, bit for bit, that Mirvane.dll rounds each operation once, as IEEE 754
 * double arithmetic does, and that a double comes back from its slots and
 * exports unchanged. Linked to the import library; needs no registration.
 */
#include <windows.h>

#include "check.h"
#include "double_rounding_cases.h"
#include "mirvane.h"

static double FromBits(unsigned long long bits) {
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

static void CheckRoundingCases(void) {
  char text[ROUNDING_TEXT_SIZE];
  size_t i;
  for (i = 0; i < ROUNDING_CASE_COUNT; ++i) {
    const RoundingCase* roundingCase = &roundingCases[i];
    printf("  %s\n", roundingCase->why);
    WriteOperandText(&roundingCase->left, text);
    CHECK_VALUE(TovrelExpr(text), roundingCase->left.value);
    WriteOperandText(&roundingCase->right, text);
    CHECK_VALUE(TovrelExpr(text), roundingCase->right.value);
    WriteCaseText(roundingCase, text);
    CHECK_VALUE(TovrelExpr(text), roundingCase->value);
  }
}

/*
 * On x86 a double comes back in the x87's st(0): loading and storing a double
 * there keeps every bit of a quiet NaN and the sign of a zero. The one NaN
 * that arithmetic makes is the processor's default NaN, 0xFFF8000000000000.
 */
static const struct {
  const char* text;
  unsigned long long bits;
} exactReturns[] = {
    {"-0", 0x8000000000000000ull},      {"0*-1", 0x8000000000000000ull},
    {"0", 0x0000000000000000ull},       {"0/0", 0xFFF8000000000000ull},
    {"1/0-1/0", 0xFFF8000000000000ull}, {"0/0*-1", 0xFFF8000000000000ull},
};

typedef HRESULT(STDAPICALLTYPE* GetClassObjectFunction)(REFCLSID, REFIID, void**);

/* Found by name in Mirvane.dll: ole32 exports a DllGetClassObject of its own. */
static IExpressionEvaluator* CreateEvaluator(void) {
  IClassFactory* factory = NULL;
  IExpressionEvaluator* evaluator = NULL;
  const GetClassObjectFunction getClassObject =
      (GetClassObjectFunction)(void (*)(void))GetProcAddress(GetModuleHandleW(L"Mirvane.dll"),
                                                             "DllGetClassObject");
  if (!CHECK(getClassObject != NULL)) return NULL;
  if (!CHECK(SUCCEEDED(
          getClassObject(&CLSID_ExpressionTovrel, &IID_IClassFactory, (void**)&factory)))) {
    return NULL;
  }
  CHECK_RESULT(
      factory->lpVtbl->CreateInstance(factory, NULL, &IID_IExpressionEvaluator, (void**)&evaluator),
      S_OK);
  factory->lpVtbl->Release(factory);
  return evaluator;
}

static void CheckExactReturns(void) {
  IExpressionEvaluator* evaluator = CreateEvaluator();
  size_t i;
  for (i = 0; i < sizeof exactReturns / sizeof exactReturns[0]; ++i) {
    const double expected = FromBits(exactReturns[i].bits);
    printf("  %s\n", exactReturns[i].text);
    CHECK_VALUE(TovrelExpr(exactReturns[i].text), expected);
    if (evaluator != NULL) {
      evaluator->lpVtbl->SetExpression(evaluator, exactReturns[i].text);
      CHECK_VALUE(evaluator->lpVtbl->Evaluate(evaluator), expected);
    }
  }
  if (evaluator != NULL) evaluator->lpVtbl->Release(evaluator);
}

int main(void) {
  CheckRoundingCases();
  CheckExactReturns();
  return CheckSummary("rounding_client");
}
