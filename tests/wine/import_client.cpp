// SPDX-License-Identifier: MIT
// Calls TovrelExpr as a program linked to Mirvane.dll's import library does:
// the loader maps the DLL, found beside the program, before main runs.
#include <windows.h>

#include "check.h"
#include "mirvane.h"
#include "worked_examples.h"

int main() {
  CHECK(GetModuleHandleW(L"Mirvane.dll") != nullptr);
  for (const WorkedExample& example : workedExamples) {
    CHECK_VALUE(TovrelExpr(example.text), example.value);
  }
  CHECK_VALUE(TovrelExpr(nullptr), 0.0);
  CHECK_VALUE(TovrelExpr(" \t\r\n"), 0.0);
  return CheckSummary("import_client");
}
