// SPDX-License-Identifier: MIT
// The class of MirvaneAutomation.dll as the module's entry points and
// registration serve it: Mirvane.Evaluator, in single-threaded apartments,
// with the type library that the DLL holds.
#include "automation_evaluator.h"
#include "component.h"
#include "mirvane_automation.h"

namespace mirvane {
namespace {

const InterfaceDescription kInterfaces[] = {
    {&IID_IMirvaneEvaluator, "IMirvaneEvaluator"},
    {&IID_IMirvaneFindings, "IMirvaneFindings"},
    {&IID_IMirvaneFinding, "IMirvaneFinding"},
};

const TypeLibraryDescription kTypeLibrary{&LIBID_MirvaneAutomation, "1.0",
                                          "Mirvane Automation 1.0 Type Library", kInterfaces,
                                          sizeof kInterfaces / sizeof kInterfaces[0]};

const ComponentDescription kMirvaneEvaluator{&CLSID_MirvaneEvaluator,
                                             "Mirvane Evaluator 1.0",
                                             "Mirvane.Evaluator",
                                             "Mirvane.Evaluator.1",
                                             "Apartment",
                                             &kTypeLibrary,
                                             CreateAutomationEvaluator};

}  // namespace

const ComponentDescription& ModuleComponent() noexcept { return kMirvaneEvaluator; }

}  // namespace mirvane
