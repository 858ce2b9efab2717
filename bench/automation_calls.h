// SPDX-License-Identifier: MIT
// Mirvane.Evaluator's Evaluate, for the timing of the Windows builds: through
// IDispatch::Invoke, as a script calls it, and through the interface table,
// as an early-bound client does. The object comes from the class factory of
// the MirvaneAutomation.dll beside the program, with nothing registered.
#ifndef MIRVANE_BENCH_AUTOMATION_CALLS_H
#define MIRVANE_BENCH_AUTOMATION_CALLS_H

#include <windows.h>
#include <cguid.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "mirvane_automation.h"

class AutomationCalls {
 public:
  AutomationCalls() = default;
  AutomationCalls(const AutomationCalls&) = delete;
  AutomationCalls& operator=(const AutomationCalls&) = delete;
  ~AutomationCalls();

  // False, with what failed on standard error, when the object cannot be had.
  bool Open();

  // The texts as BSTRs, made before any timing, as a script engine holds them.
  void Prepare(const std::vector<std::string>& texts, std::vector<BSTR>& bstrs) const;

  double ByInvoke(BSTR text) const;
  double ByInterface(BSTR text) const;

 private:
  IMirvaneEvaluator* evaluator = nullptr;
  DISPID evaluate = DISPID_UNKNOWN;
};

#endif
