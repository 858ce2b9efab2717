// SPDX-License-Identifier: MIT
// The value of a text in one pass, with no token list built.
#ifndef MIRVANE_ENGINE_ONE_PASS_VALUE_H
#define MIRVANE_ENGINE_ONE_PASS_VALUE_H

namespace mirvane {

// What the stages make of text, from whitespace removal to the value, computed
// as the text is read: each token goes from the tokenizer straight into the
// conversion, and each postfix item straight onto the operand stack. text is
// read in place, its whitespace skipped, and neither changed nor kept; beyond
// it the pass holds the two stacks alone. Throws std::bad_alloc when a stack
// outgrows what it holds without the heap and memory has run out.
double OnePassValue(const char* text);

}  // namespace mirvane

#endif
