// SPDX-License-Identifier: MIT
// Calls TovrelExpr and MirvaneVersion as a program linked to Mirvane.dll's
// import library does: the loader maps the DLL, found beside the program,
// before main runs. On x86 both are bound by their decorated names.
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
  CHECK(MirvaneVersion() == MIRVANE_VERSION);
  return CheckSummary("import_client");
}
