// SPDX-License-Identifier: MIT
// The English description of each kind of finding of the check, in the words
// of the evaluator's rules.
#include "com_base.h"
#include "mirvane.h"

namespace {

// One kind paired with its wording. The text points to a string literal, so it outlives any call
// and is not the caller's to free.
struct FindingDescription {
  int kind;
  const char* text;
};

// Entries are found by their kind, not their position, so their order is free. The examples quote
// real results, so a change to the conversion or the evaluation can make them untrue. In 2*-(3),
// the '-' forces the stacked '*' out while only 2 is on the operand stack: 0*2 gives 0, and 0-3
// then gives -3. In 12(3+4, the end of the text puts out '+', giving 7, and then '(', which turns
// 12 and 7 into 0.
constexpr FindingDescription kDescriptions[] = {
    {MIRVANE_FINDING_EMPTY_TEXT, "the text holds no expression, and its value is 0"},
    {MIRVANE_FINDING_NOT_A_NUMBER,
     "no number stands where an operand belongs: what stands there, up to the next operator, "
     "is read as the number 0"},
    {MIRVANE_FINDING_DROPPED_AFTER_NUMBER,
     "these characters after a number are dropped, up to the next operator"},
    {MIRVANE_FINDING_EXPONENT_WITHOUT_DIGITS,
     "an exponent letter without digits is no part of the number: it is dropped, with what "
     "follows it up to the next operator"},
    {MIRVANE_FINDING_EXPONENT_SIGN,
     "the number takes its exponent's sign, which is then read again as an operator, with the "
     "exponent's digits as a number of their own (1e-2 gives 0.01-2)"},
    {MIRVANE_FINDING_WHITESPACE_IN_NUMBER,
     "whitespace is removed before anything else, so this joins the parts around it into one "
     "number (1 2 gives 12)"},
    {MIRVANE_FINDING_SPACE_BEFORE_NUMBER,
     "a vertical tab or form feed before a number is skipped by the number, and a sign behind "
     "it is read twice, by the number and as an operator"},
    {MIRVANE_FINDING_BRACKET,
     "brackets and braces do not group: this one is dropped ([1+2]*3 gives 7)"},
    {MIRVANE_FINDING_UNMATCHED_CLOSE, "this ')' closes no '(' and is dropped"},
    {MIRVANE_FINDING_UNCLOSED_OPEN,
     "a '(' is still open at the end of the text: it then acts as an operator that gives 0 "
     "(12(3+4 gives 0)"},
    {MIRVANE_FINDING_MISSING_OPERAND,
     "an operator lacks an operand: the missing one counts as 0, and a lone operand is taken "
     "as the right one (2- gives -2, +3 gives 3)"},
    {MIRVANE_FINDING_MINUS_NOT_A_SIGN,
     "a '-' is a sign only right before a number; before '(' or an operator it is an operator "
     "whose left operand is missing and counts as 0 (2*-(3) gives -3)"},
    {MIRVANE_FINDING_VALUES_LEFT_OVER,
     "an operand follows another with no operator between them: the value computed last is "
     "the result, and the others are discarded (2(3) gives 3)"},
    {MIRVANE_FINDING_NUL_CHARACTER,
     "a NUL character ends the text: what follows it is not read, as a C caller's text ends "
     "there"},
};

}  // namespace

// Looks the kind up from the front of the table; any int may be passed, and the result is never
// null.
extern "C" const char* WINAPI MirvaneFindingDescription(int kind) {
  for (const FindingDescription& description : kDescriptions) {
    if (description.kind == kind) return description.text;
  }
  // Reached by a kind without an entry, so one newly added to the header reads like this until the
  // table describes it.
  return "unknown kind of finding";
}
