/* SPDX-License-Identifier: MIT */
/*
 * Compiled, never run: the build fails unless the C form of the interface that
 * widl makes from mirvane.idl has the slots of mirvane.h, each at the same
 * place, and no other.
 */
#include <stddef.h>

#include "both_declarations.h"

#define SAME_PLACE(slot)                                                                      \
  _Static_assert(                                                                             \
      offsetof(IdlExpressionEvaluatorVtbl, slot) == offsetof(IExpressionEvaluatorVtbl, slot), \
      "mirvane.idl and mirvane.h put " #slot " in different places")

SAME_PLACE(QueryInterface);
SAME_PLACE(AddRef);
SAME_PLACE(Release);
SAME_PLACE(Reset);
SAME_PLACE(SetExpression);
SAME_PLACE(RemoveWhitespace);
SAME_PLACE(Tokenize);
SAME_PLACE(ConvertToPostfix);
SAME_PLACE(GetInfixText);
SAME_PLACE(GetPostfixText);
SAME_PLACE(Evaluate);

_Static_assert(sizeof(IdlExpressionEvaluatorVtbl) == sizeof(IExpressionEvaluatorVtbl),
               "mirvane.idl and mirvane.h declare different numbers of slots");
_Static_assert(sizeof(IExpressionEvaluatorVtbl) == 11 * sizeof(void (*)(void)),
               "the interface has eleven slots");
