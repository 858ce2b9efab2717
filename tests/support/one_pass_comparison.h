// SPDX-License-Identifier: MIT
// The one pass from text to value held to the staged path, on one text:
// TovrelExpr, and an object whose stages have not run, asked for its value
// first or for its texts first, against an object whose every stage is called
// in turn, then its texts, then Evaluate, and against a derived object, whose
// chain runs every stage. The values must agree bit for bit, and the texts
// that a one-pass object writes, and what it gives after a Reset, must be the
// staged object's.
#ifndef MIRVANE_TESTS_SUPPORT_ONE_PASS_COMPARISON_H
#define MIRVANE_TESTS_SUPPORT_ONE_PASS_COMPARISON_H

#include <string>

namespace mirvane {

// What differs, or an empty text when nothing does. The one-pass objects are
// asked for their infix text first or for their postfix text first, since
// either may be the first to write the texts.
std::string DifferencesFromStages(const char* text, bool infixTextFirst);

}  // namespace mirvane

#endif
