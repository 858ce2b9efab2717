// SPDX-License-Identifier: MIT
// The findings of one check as automation objects: the collection, each
// finding, and the enumerator behind For Each and JScript's Enumerator. A
// collection holds its findings for good: what the evaluator does later
// changes none of them.
#ifndef MIRVANE_AUTOMATION_FINDINGS_H
#define MIRVANE_AUTOMATION_FINDINGS_H

#include "mirvane_automation.h"
#include "type_library.h"
#include "windows_api.h"

namespace mirvane {

// The findings of text, in its UTF-16 code units; a NUL character ends the
// text that is checked, and a finding of MIRVANE_FINDING_NUL_CHARACTER then
// spans what follows from it to the end of the BSTR.
HRESULT CheckText(const TypeInfos& infos, BSTR text, IMirvaneFindings** findings) noexcept;

}  // namespace mirvane

#endif
