// SPDX-License-Identifier: MIT
// Both token texts of a text and its value, in one pass with no token list
// built.
#ifndef MIRVANE_ENGINE_ONE_PASS_TEXTS_H
#define MIRVANE_ENGINE_ONE_PASS_TEXTS_H

#include "kept_text.h"

namespace mirvane {

// What the stages make of text, as OnePassValue computes it, with the texts of
// the infix and the postfix token lists that they would have built written
// into infixText and postfixText, which it empties first, as each token is
// found and handed on. text is read in place, its whitespace skipped, and
// neither changed nor kept. Throws std::bad_alloc when a text or a stack
// cannot grow for lack of memory; both texts are then empty.
double OnePassTexts(const char* text, KeptText& infixText, KeptText& postfixText);

}  // namespace mirvane

#endif
