// SPDX-License-Identifier: MIT
// Calls TovrelExpr, MirvaneVersion and the check as a program linked to
// Mirvane.dll's import library does: the loader maps the DLL, found beside the
// program, before main runs. On x86 they are bound by their decorated names.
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
  MirvaneFinding findings[2] = {};
  CHECK(MirvaneCheckExpression("[1+2]*3", findings, 2) == 2);
  CHECK(findings[0].kind == MIRVANE_FINDING_BRACKET && findings[1].offset == 4);
  CHECK(MirvaneCheckExpression("2*(3+4)", nullptr, 0) == 0);
  CHECK(MirvaneCheckExpression(nullptr, findings, 1) == 1);
  CHECK(findings[0].kind == MIRVANE_FINDING_EMPTY_TEXT);
  CHECK(MirvaneFindingDescription(MIRVANE_FINDING_BRACKET)[0] != '\0');
  return CheckSummary("import_client");
}
