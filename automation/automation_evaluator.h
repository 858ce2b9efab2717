// SPDX-License-Identifier: MIT
// The class of MirvaneAutomation.dll: Mirvane.Evaluator, whose objects are
// evaluators for scripting clients.
#ifndef MIRVANE_AUTOMATION_AUTOMATION_EVALUATOR_H
#define MIRVANE_AUTOMATION_AUTOMATION_EVALUATOR_H

#include "windows_api.h"

namespace mirvane {

// A new evaluator, asked for riid; its type information is loaded from the
// module's type library, and a failure to load it is the result.
HRESULT CreateAutomationEvaluator(REFIID riid, void** ppv) noexcept;

}  // namespace mirvane

#endif
