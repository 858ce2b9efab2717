/* SPDX-License-Identifier: MIT */
/*
 * The declarations that widl makes from include/mirvane.idl, under names of
 * their own (Idl...), beside those of include/mirvane.h, so that one
 * translation unit can compare the two.
 */
#ifndef MIRVANE_TESTS_IDL_BOTH_DECLARATIONS_H
#define MIRVANE_TESTS_IDL_BOTH_DECLARATIONS_H

#include <windows.h>
#include <objbase.h>

#define IExpressionEvaluator IdlExpressionEvaluator
#define IExpressionEvaluatorVtbl IdlExpressionEvaluatorVtbl
#define IID_IExpressionEvaluator IID_IdlExpressionEvaluator
#define ExpressionTovrel IdlExpressionTovrel
#define CLSID_ExpressionTovrel CLSID_IdlExpressionTovrel
#include "mirvane_idl.h"
#undef IExpressionEvaluator
#undef IExpressionEvaluatorVtbl
#undef IID_IExpressionEvaluator
#undef ExpressionTovrel
#undef CLSID_ExpressionTovrel

#include "mirvane.h"

#endif
