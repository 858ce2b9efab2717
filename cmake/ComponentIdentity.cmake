# SPDX-License-Identifier: MIT
# The names by which COM finds the class, for what the build writes beside the
# code: the assembly manifest and the installer packages. They are those of
# include/mirvane.h and server/registration.cpp; the Wine tests compare what
# each writes with what the DLL's own registration writes.
set(MIRVANE_CLSID "{11CBF7B7-67EE-49C3-9D16-14A96F32CD47}")
set(MIRVANE_CLASS_NAME "Expression Tovrel 1.0")
set(MIRVANE_VERSION_INDEPENDENT_PROGID "Expression.Tovrel")
set(MIRVANE_PROGID "Expression.Tovrel.1")
# Those of Mirvane.Evaluator, the class of MirvaneAutomation.dll, of
# include/mirvane_automation.idl and automation/automation_component.cpp: the
# class, its type library and the library's interfaces.
set(MIRVANE_AUTOMATION_CLSID "{2C8DF35E-F009-4472-9D0D-1383EC777E1B}")
set(MIRVANE_AUTOMATION_CLASS_NAME "Mirvane Evaluator 1.0")
set(MIRVANE_AUTOMATION_VERSION_INDEPENDENT_PROGID "Mirvane.Evaluator")
set(MIRVANE_AUTOMATION_PROGID "Mirvane.Evaluator.1")
set(MIRVANE_AUTOMATION_LIBID "{55B597EF-33BF-4DB2-904C-49C09620572B}")
set(MIRVANE_AUTOMATION_LIBRARY_NAME "Mirvane Automation 1.0 Type Library")
set(MIRVANE_AUTOMATION_INTERFACES
  "{55744EFA-B883-4F25-B77B-9265021F5DA4}=IMirvaneEvaluator"
  "{77863657-1B6F-4523-AA66-2A1ABA33D3BA}=IMirvaneFindings"
  "{B0BBC824-AF5B-4592-9999-DA37EB885367}=IMirvaneFinding")
